#pragma once
// The radio buttons that share a group name: at most one of them is selected. Groups are found by
// name across the program (as the art names them), and live as long as one of their buttons does.
// When the user selects a button, the group dispatches Event::CHANGE on itself after the button
// did; code that selects a button sends nothing.
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"

namespace rt {

class RadioButton;

class RadioButtonGroup : public EventDispatcher {
public:
    explicit RadioButtonGroup(std::string name);
    ~RadioButtonGroup() override;

    // The group of that name, made when no live button holds it.
    static std::shared_ptr<RadioButtonGroup> get(const std::string& name);

    const std::string& name() const { return name_; }
    // The selected button, or nullptr.
    std::shared_ptr<RadioButton> selection() const;
    // The selected button's value ("" when none is selected).
    std::string selectedData() const;
    int numRadioButtons() const;
    // Buttons in the order they joined; nullptr when out of range.
    std::shared_ptr<RadioButton> getRadioButtonAt(int index) const;

private:
    friend class RadioButton;
    void add(RadioButton* b);
    void remove(RadioButton* b);
    // Makes b the selection and clears the others (b may be nullptr: none selected).
    void select(RadioButton* b);

    std::string name_;
    std::vector<std::weak_ptr<RadioButton>> buttons_;
};

}  // namespace rt
