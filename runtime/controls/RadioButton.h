#pragma once
// A radio button: one of the buttons of its group (RadioButtonGroup, by `groupName`). A click by
// the user on an unselected button selects it, clears the group's other buttons and dispatches
// Event::CHANGE on the button, then on the group; a click on the selected button changes nothing.
// setSelected(true) from code selects it the same way without any event.
//
// Parts: see LabelButton. Parameters: `label`, `selected`, `enabled` (LabelButton), `groupName`
// (default "RadioButtonGroup"), `value` (a text the group's selectedData() gives). Art symbol
// "RadioButton" of the controls library; class name "rt::RadioButton".
#include <memory>
#include <string>

#include "runtime/controls/LabelButton.h"

namespace rt {

class RadioButtonGroup;

class RadioButton : public LabelButton {
public:
    static constexpr const char* kDefaultGroup = "RadioButtonGroup";

    RadioButton();
    ~RadioButton() override;

    void setSelected(bool on) override;
    const std::string& groupName() const;
    // Moves the button to the group of that name (a selected button stays selected there and
    // clears that group's selection).
    void setGroupName(const std::string& name);
    const std::shared_ptr<RadioButtonGroup>& group() const { return group_; }
    const std::string& value() const { return value_; }
    void setValue(std::string v) { value_ = std::move(v); }

protected:
    void configure() override;
    void userToggle() override;

private:
    friend class RadioButtonGroup;
    std::shared_ptr<RadioButtonGroup> group_;
    std::string value_;
};

}  // namespace rt
