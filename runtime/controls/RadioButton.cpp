/*
 * Routes the selection of a radio button through the group it belongs to, so that clearing the
 * other buttons happens in one place, RadioButtonGroup::select().
 */
#include "runtime/controls/RadioButton.h"

#include "runtime/controls/RadioButtonGroup.h"

namespace rt {

RadioButton::RadioButton() = default;

RadioButton::~RadioButton() {
    // The weak entry of this button is already expired; drop it so the group stays tidy.
    if (group_) group_->remove(this);
}

void RadioButton::configure() {
    LabelButton::configure();
    value_ = parameter("value").value_or("");
    // The selection is taken off while the button joins its group, then set again through
    // setSelected(), which clears the members already there.
    bool on = selected();
    setSelectedState(false);
    setGroupName(parameter("groupName").value_or(kDefaultGroup));
    if (on) setSelected(true);
}

const std::string& RadioButton::groupName() const {
    static const std::string none;
    return group_ ? group_->name() : none;
}

void RadioButton::setGroupName(const std::string& name) {
    if (group_ && group_->name() == name) return;
    if (group_) group_->remove(this);
    group_ = RadioButtonGroup::get(name);
    group_->add(this);
    if (selected()) group_->select(this);
}

void RadioButton::setSelected(bool on) {
    if (!on) {
        setSelectedState(false);
        return;
    }
    if (group_) group_->select(this);
    else setSelectedState(true);
}

void RadioButton::userToggle() {
    if (selected()) return;
    // The local pointer keeps this group alive and makes it the one notified, even if a listener
    // of the button's own change moves the button elsewhere.
    auto group = group_;
    setSelected(true);
    sendChange();
    if (group) {
        Event change(Event::CHANGE);
        group->dispatchEvent(change);
    }
}

}  // namespace rt
