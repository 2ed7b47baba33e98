/*
 * Turns pointer events into the flags over_ and pressed_, and combines them with selected_ and
 * enabled() to pick the box's frame. configure() must run first, as it finds the parts and adds
 * the listeners. A click goes to the subclass through userToggle(); nothing here reports a change
 * by itself.
 */
#include "runtime/controls/LabelButton.h"

#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace rt {
LabelButton::LabelButton() = default;
LabelButton::~LabelButton() = default;

void LabelButton::configure() {
    box_ = part<MovieClip>("box");
    labelField_ = part<TextField>("label");
    if (labelField_) {
        labelField_->setSelectable(false);
        labelField_->setAutoSize(TextFieldAutoSize::Left);
        label_ = labelField_->text();
    }
    // The control itself is the pointer target, whichever part the pointer is on.
    setMouseChildren(false);
    setButtonMode(true);
    addEventListener(MouseEvent::ROLL_OVER, this, &LabelButton::onOver);
    addEventListener(MouseEvent::ROLL_OUT, this, &LabelButton::onOut);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &LabelButton::onDown);
    addEventListener(MouseEvent::MOUSE_UP, this, &LabelButton::onUp);
    addEventListener(MouseEvent::CLICK, this, &LabelButton::onClick);
    // Both branches end in updateHitArea(), so the control has its pointer area with or without a
    // label parameter.
    if (auto text = parameter("label")) setLabel(*text);
    else updateHitArea();
    // Written straight to the field, so an override of setSelected() does not run;
    // setSelectedState() would also skip the redraw when the flag is false.
    selected_ = flagParameter("selected", false);
    showState();
}

void LabelButton::setLabel(const std::string& text) {
    label_ = text;
    if (labelField_) labelField_->setText(text);
    updateHitArea();
}

void LabelButton::setSelected(bool on) { setSelectedState(on); }

void LabelButton::setSelectedState(bool on) {
    if (selected_ == on) return;
    selected_ = on;
    showState();
}

void LabelButton::sendChange() {
    Event change(Event::CHANGE);
    dispatchEvent(change);
}

void LabelButton::enabledChanged() {
    // A press is dropped on disabling, so the box does not come back as "down" when enabled again.
    // over_ is still tracked meanwhile.
    if (!enabled()) pressed_ = false;
    setUseHandCursor(enabled());
    if (labelField_) labelField_->setAlpha(enabled() ? 1 : kDisabledAlpha);
    showState();
}

void LabelButton::showState() {
    if (!box_) return;
    std::string look = !enabled() ? "disabled" : pressed_ && over_ ? "down" : over_ ? "over" : "up";
    // Builds the frame label by raising the first letter: "over" becomes "selectedOver".
    if (selected_) look = "selected" + std::string(1, static_cast<char>(look[0] - 'a' + 'A')) + look.substr(1);
    box_->gotoAndStop(look);
}

void LabelButton::updateHitArea() {
    Graphics& g = graphics();
    g.clear();
    // An empty label adds no width. With the box ending at 14 and a label at 18 that is 50 wide,
    // the area reaches 68.
    double right = labelField_ && !label_.empty() ? labelField_->x() + labelField_->boxWidth() : 0;
    double bottom = 0;
    if (box_) {
        Rectangle b = box_->getRect(this);
        right = std::max(right, b.right());
        bottom = b.bottom();
    }
    if (labelField_) bottom = std::max(bottom, labelField_->y() + labelField_->boxHeight());
    g.beginFill(0xFFFFFF, 0);
    g.drawRect(0, 0, right, bottom);
    g.endFill();
}

void LabelButton::onOver(MouseEvent&) {
    over_ = true;
    showState();
}

void LabelButton::onOut(MouseEvent&) {
    over_ = false;
    showState();
}

void LabelButton::onDown(MouseEvent&) {
    if (!enabled()) return;
    pressed_ = true;
    showState();
}

void LabelButton::onUp(MouseEvent&) {
    pressed_ = false;
    showState();
}

void LabelButton::onClick(MouseEvent&) {
    if (!enabled()) return;
    // A CHANGE listener may release the last outside reference; this one keeps the control alive
    // until the handler returns.
    auto keep = weak_from_this().lock();
    userToggle();
}

}  // namespace rt
