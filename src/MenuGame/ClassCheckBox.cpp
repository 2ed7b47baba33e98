/*
 * Draws the box by hand on a child sprite, sets a text field beside it and listens for clicks on
 * the control as a whole. The state is held in selected_, and a click goes through setSelected
 * like a change from code, then adds the event.
 */
#include "src/MenuGame/ClassCheckBox.h"

#include "runtime/display/TextField.h"
#include "runtime/display/TextFormat.h"
#include "runtime/events/MouseEvent.h"

ClassCheckBox::ClassCheckBox(const std::string& label) {
    box_ = std::make_shared<rt::Sprite>();
    addChild(box_);
    caption_ = std::make_shared<rt::TextField>();
    caption_->setX(20);
    caption_->setY(-1);
    caption_->setBoxSize(140, 18);
    caption_->setSelectable(false);
    caption_->setMouseEnabled(false);
    rt::TextFormat f = caption_->defaultTextFormat();
    f.size = 12;
    f.color = 0x4a2e1a;
    caption_->setDefaultTextFormat(f);
    addChild(caption_);
    setLabel(label);
    setButtonMode(true);
    setMouseChildren(false);
    // The caption belongs to the control: a click on it ticks the box too.
    graphics().beginFill(0xffffff, 0.01);
    // The width of 160 takes in the caption, which starts at 20 and is 140 wide.
    graphics().drawRect(0, 0, 160, 16);
    graphics().endFill();
    addEventListener(rt::MouseEvent::CLICK, this, &ClassCheckBox::onClick);
    redraw();
}

void ClassCheckBox::setLabel(const std::string& label) { caption_->setText(label); }

void ClassCheckBox::setSelected(bool on) {
    selected_ = on;
    redraw();
}

void ClassCheckBox::onClick(rt::MouseEvent&) {
    auto keep = shared_from_this();
    // The state flips before the event, so a listener reads the new value.
    setSelected(!selected_);
    dispatchEvent(rt::Event(rt::Event::CHANGE));
}

void ClassCheckBox::redraw() {
    rt::Graphics& g = box_->graphics();
    // Without the clear, an earlier tick would stay visible after unticking.
    g.clear();
    g.lineStyle(2, 0x7a4b2a);
    g.beginFill(0xf6ead2);
    g.drawRoundRect(0, 0, 16, 16, 4, 4);
    g.endFill();
    if (selected_) {
        g.lineStyle(3, 0x4f8a3a);
        g.moveTo(3, 8);
        g.lineTo(7, 12);
        g.lineTo(13, 3);
    }
}
