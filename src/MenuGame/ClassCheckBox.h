#pragma once
// A small check box: a square with a tick and a caption. A click by the player flips it and
// dispatches "change"; setting the state from code dispatches nothing.
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class TextField;
class MouseEvent;
}

class ClassCheckBox : public rt::Sprite {
public:
    explicit ClassCheckBox(const std::string& label = "");

    bool selected() const { return selected_; }
    void setSelected(bool on);
    void setLabel(const std::string& label);

private:
    void onClick(rt::MouseEvent& e);
    void redraw();

    bool selected_ = false;
    std::shared_ptr<rt::Sprite> box_;
    std::shared_ptr<rt::TextField> caption_;
};
