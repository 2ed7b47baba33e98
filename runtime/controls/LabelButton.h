#pragma once
// Base of the check box and the radio button: a box that shows a mark when selected, and a
// label beside it. The whole control (box, gap and label) takes the pointer; a click by the user
// toggles it (each subclass says how) and reports Event::CHANGE.
//
// Parts in the art: `box`, a clip whose frames are labelled "up", "over", "down", "disabled" and
// "selectedUp", "selectedOver", "selectedDown", "selectedDisabled"; `label`, a text field (its
// width grows with the text; a disabled control shows it faded).
// Parameters: `label` (text), `selected` (flag), `enabled` (flag).
#include <memory>
#include <string>

#include "runtime/controls/UIComponent.h"

namespace rt {

class TextField;
class MouseEvent;

class LabelButton : public UIComponent {
public:
    LabelButton();
    ~LabelButton() override;

    const std::string& label() const { return label_; }
    void setLabel(const std::string& text);
    bool selected() const { return selected_; }
    // Sets the state without a CHANGE.
    virtual void setSelected(bool on);

protected:
    void configure() override;
    void enabledChanged() override;
    // The user's click: the subclass changes the state and reports it.
    virtual void userToggle() = 0;
    // Shows the box's look for the state, the pointer and enabled().
    void showState();
    void setSelectedState(bool on);
    void sendChange();

private:
    void onOver(MouseEvent& e);
    void onOut(MouseEvent& e);
    void onDown(MouseEvent& e);
    void onUp(MouseEvent& e);
    void onClick(MouseEvent& e);
    // An invisible rectangle over box, gap and label, so a press between them counts too.
    void updateHitArea();

    std::string label_;
    bool selected_ = false;
    bool over_ = false;
    bool pressed_ = false;
    std::shared_ptr<MovieClip> box_;
    std::shared_ptr<TextField> labelField_;
};

}  // namespace rt
