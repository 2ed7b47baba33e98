/*
 * Turns presses, drags and the wheel into whole positions and draws the thumb from them. User
 * moves go through userScroll(), which clamps, lays out, scrolls the bound field and then
 * dispatches SCROLL; a move that changes nothing stops there. onDown() starts either a drag,
 * followed through the stage's mouse moves, or a repetition driven by onFrame(), and endPress()
 * undoes both. The frame listener is shared between repetition and a bound field, so it may go
 * only when neither needs it.
 */
#include "runtime/controls/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace rt {
ScrollBar::ScrollBar() = default;

ScrollBar::~ScrollBar() {
    if (auto s = moveStage_.lock()) s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &ScrollBar::onStageMove);
}

void ScrollBar::configure() {
    upArrow_ = part<SimpleButton>("upArrow");
    downArrow_ = part<SimpleButton>("downArrow");
    thumb_ = part<DisplayObjectContainer>("thumb");
    if (thumb_) {
        grip_ = thumb_->getChildByName("grip");
        Rectangle r = thumb_->getRect(thumb_.get());
        thumbLayout_.capture(*thumb_, {0, 0, std::max(0.0, r.right()), std::max(0.0, r.bottom())}, {"grip"});
        // Between 6 and 16: a thumb drawn 40 high may shrink to 16, one drawn 10 high keeps at
        // least 10.
        thumbMinLength_ = std::max(6.0, std::min(thumbLayout_.design().height, 16.0));
        // Makes the thumb itself the event target, which onDown() compares against, whichever
        // shape inside it is hit.
        thumb_->setMouseChildren(false);
    }
    lineSize_ = std::max(1, static_cast<int>(numberParameter("lineScrollSize", 1)));
    addEventListener(MouseEvent::MOUSE_DOWN, this, &ScrollBar::onDown);
    addEventListener(MouseEvent::MOUSE_UP, this, &ScrollBar::onUp);
    addEventListener(MouseEvent::MOUSE_WHEEL, this, &ScrollBar::onWheel);
    addEventListener(Event::ADDED_TO_STAGE, this, &ScrollBar::onAdded);
}

// --- range and position

void ScrollBar::setScrollProperties(int pageSize, int minPosition, int maxPosition) {
    pageSize_ = std::max(1, pageSize);
    min_ = minPosition;
    max_ = std::max(minPosition, maxPosition);
    position_ = std::clamp(position_, min_, max_);
    layout();
}

void ScrollBar::setScrollPosition(int position) {
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    position_ = position;
    layout();
}

void ScrollBar::userScroll(int position) {
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    // Holds the bar until the end of the method, as a listener may drop the last other reference
    // to it.
    auto keep = weak_from_this().lock();
    position_ = position;
    layout();
    // Positions of a bound field count from 0, its scrollV from 1.
    if (auto field = target_.lock()) field->setScrollV(position_ + 1);
    Event scroll(SCROLL);
    dispatchEvent(scroll);
}

// --- look

double ScrollBar::trackTop() const {
    return upArrow_ ? upArrow_->getRect(this).bottom() : 0;
}

double ScrollBar::trackBottom() const {
    double bottom = downArrow_ ? downArrow_->getRect(this).y : componentHeight();
    return std::max(trackTop(), bottom);
}

// The thumb takes the page's share of all positions: a track of 100, page 10 and range 0 to 40
// give 100 * 10 / 50 = 20. The span is at least 1, since the page is. The track is the last limit,
// so a very short bar gets a thumb that just fills it.
double ScrollBar::thumbLength() const {
    double track = trackBottom() - trackTop();
    double span = static_cast<double>(max_ - min_ + pageSize_);
    return std::min(track, std::max(thumbMinLength_, std::round(track * pageSize_ / span)));
}

double ScrollBar::thumbTop() const {
    double room = trackBottom() - trackTop() - thumbLength();
    // With that thumb of 20, the room is 80; position 20 of 0 to 40 gives 0.5, so the thumb starts
    // 40 below the track's top.
    double t = max_ > min_ ? static_cast<double>(position_ - min_) / (max_ - min_) : 0;
    return std::round(trackTop() + room * t);
}

void ScrollBar::layout() {
    bool on = enabled() && scrollable();
    enableButton(upArrow_.get(), on);
    enableButton(downArrow_.get(), on);
    if (!thumb_) return;
    thumb_->setVisible(on);
    if (!on) return;
    double length = thumbLength();
    thumbLayout_.apply(thumbLayout_.design().width, length);
    thumb_->setY(thumbTop());
    if (grip_) grip_->setY(std::round(length / 2));
}

void ScrollBar::enabledChanged() {
    if (!enabled()) endPress();
    layout();
}

// --- the user

void ScrollBar::onDown(MouseEvent& e) {
    if (!enabled() || !scrollable()) return;
    Stage* s = stage();
    if (!s) return;
    auto* target = dynamic_cast<DisplayObject*>(e.target());
    double y = globalToLocal({e.stageX, e.stageY}).y;
    endPress();
    if (thumb_ && target == thumb_.get()) {
        dragging_ = true;
        dragOffset_ = y - thumb_->y();
        moveStage_ = s->sharedSelf();
        s->addEventListener(MouseEvent::MOUSE_MOVE, this, &ScrollBar::onStageMove);
        return;
    }
    // Added before begin(), which runs the action at once. If that already ends the repetition,
    // onFrame() takes the listener off again.
    addEventListener(Event::ENTER_FRAME, this, &ScrollBar::onFrame);
    if (upArrow_ && target == upArrow_.get()) {
        pressedPart_ = upArrow_.get();
        repeat_.begin([this] { userScroll(position_ - lineSize_); return position_ > min_; });
    } else if (downArrow_ && target == downArrow_.get()) {
        pressedPart_ = downArrow_.get();
        repeat_.begin([this] { userScroll(position_ + lineSize_); return position_ < max_; });
    } else {
        // The track: a page towards the pointer, until the thumb reaches it.
        pressedPart_ = this;
        // The direction is fixed at the press, so the paging stops at the pointer instead of
        // swinging around it. With a track from 10 to 110, page 10, range 0 to 40 and the pointer
        // at 75, the thumb goes from 10 to 30, 50 and 70; there it spans 70 to 90, covers the
        // pointer, and the next run answers false.
        bool up = y < thumbTop();
        repeat_.begin([this, up] {
            Stage* st = stage();
            if (!st) return false;
            double py = globalToLocal({st->pointerX(), st->pointerY()}).y;
            if (up ? py >= thumbTop() : py < thumbTop() + thumbLength()) return false;
            userScroll(position_ + (up ? -pageSize_ : pageSize_));
            return up ? position_ > min_ : position_ < max_;
        });
    }
}

void ScrollBar::onUp(MouseEvent&) { endPress(); }

void ScrollBar::endPress() {
    repeat_.end();
    pressedPart_ = nullptr;
    dragging_ = false;
    // A bound field still needs the frame listener to be followed.
    if (target_.expired()) removeEventListener(Event::ENTER_FRAME, this, &ScrollBar::onFrame);
    if (auto s = moveStage_.lock()) s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &ScrollBar::onStageMove);
    moveStage_.reset();
}

void ScrollBar::onStageMove(MouseEvent& e) {
    if (!dragging_ || !thumb_) return;
    // Where the thumb's top would be, keeping the point where it was grabbed under the pointer.
    // With the track's top at 10, room 80 and range 0 to 40, a top of 32 gives 22 / 80 = 0.275, so
    // position 11.
    double y = globalToLocal({e.stageX, e.stageY}).y - dragOffset_;
    double room = trackBottom() - trackTop() - thumbLength();
    double t = room > 0 ? std::clamp((y - trackTop()) / room, 0.0, 1.0) : 0;
    userScroll(min_ + static_cast<int>(std::lround(t * (max_ - min_))));
}

// Runs while a press repeats or while a text field is bound.
void ScrollBar::onFrame(Event&) {
    Stage* s = stage();
    if (repeat_.active() && pressedPart_ && s) repeat_.frame(pressedPart_->hitTestPoint(s->pointerX(), s->pointerY(), true));
    // Runs after the repetition, so the bar reads back what the field made of the scroll just set.
    if (!target_.expired()) followTarget();
    else if (!repeat_.active()) removeEventListener(Event::ENTER_FRAME, this, &ScrollBar::onFrame);
}

void ScrollBar::onWheel(MouseEvent& e) {
    auto field = target_.lock();
    if (!field || !enabled() || e.delta == 0) return;
    userScroll(position_ - e.delta);
}

// --- a text field to scroll

void ScrollBar::onAdded(Event&) {
    if (!target_.expired()) return;
    auto name = parameter("scrollTarget");
    if (!name || !parent()) return;
    if (auto field = std::dynamic_pointer_cast<TextField>(parent()->getChildByName(*name))) setScrollTarget(field);
}

void ScrollBar::setScrollTarget(const std::shared_ptr<TextField>& field) {
    target_ = field;
    // The field scrolls by itself too (wheel, keys, typing): the bar follows it every frame.
    if (field) addEventListener(Event::ENTER_FRAME, this, &ScrollBar::onFrame);
    // Fits the bar at once instead of on the next frame. With nullptr this does nothing, and
    // onFrame() drops its listener once no press repeats.
    followTarget();
}

void ScrollBar::followTarget() {
    auto field = target_.lock();
    if (!field) return;
    int first = field->scrollV() - 1;
    int page = std::max(1, field->bottomScrollV() - field->scrollV() + 1);
    int maxFirst = field->maxScrollV() - 1;
    if (page != pageSize_ || maxFirst != max_ || min_ != 0 || first != position_) {
        pageSize_ = page;
        min_ = 0;
        max_ = std::max(0, maxFirst);
        position_ = std::clamp(first, 0, max_);
        layout();
    }
}

}  // namespace rt
