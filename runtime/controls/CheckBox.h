#pragma once
// A check box: a click by the user flips `selected` and dispatches Event::CHANGE on the box.
// Parts and parameters: see LabelButton. Art symbol "CheckBox" of the controls library; class name
// "rt::CheckBox" in the class registry.
#include "runtime/controls/LabelButton.h"

namespace rt {

class CheckBox : public LabelButton {
protected:
    void userToggle() override;
};

}  // namespace rt
