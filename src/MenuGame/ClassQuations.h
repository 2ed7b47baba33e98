#pragma once
// The yes/no dialog: "ClickOK" or "ClickNO" at once on a click; no sound of its own.
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace rt {
class MouseEvent;
}

class ClassQuations : public rt::Sprite {
public:
    static constexpr const char* ClickOK = "ClickOK";
    static constexpr const char* ClickNO = "ClickNO";

    std::shared_ptr<rt::MovieClip> movieQuat;
    std::shared_ptr<rt::DisplayObject> but_ok, but_no;

    ClassQuations();
    void destroy();

private:
    void ok(rt::MouseEvent& e);
    void no(rt::MouseEvent& e);
};
