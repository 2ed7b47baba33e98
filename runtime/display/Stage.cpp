/*
 * Bounds the frame rate, moves keyboard focus while telling the old and new holders, and makes the
 * whole design field hittable.
 */
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>

#include "runtime/events/FocusEvent.h"

namespace rt {

Stage::Stage() = default;

void Stage::setFrameRate(double fps) {
    // std::clamp would let NaN through, so it is refused and the old rate stays.
    if (std::isnan(fps)) return;
    frameRate_ = std::clamp(fps, 0.0, 1000.0);
}

void Stage::setFocus(DisplayObject* o) {
    std::shared_ptr<DisplayObject> old = focus_.lock();
    if (old.get() == o) return;
    std::shared_ptr<DisplayObject> next;
    if (o) next = std::static_pointer_cast<DisplayObject>(o->weak_from_this().lock());
    focus_ = next;
    // Both are held while they hear of the change: a listener may drop either, or move the focus on.
    if (old) old->focusChanged(false);
    if (next && focus_.lock() == next) next->focusChanged(true);
    if (old) {
        FocusEvent out(FocusEvent::FOCUS_OUT, next.get());
        old->dispatchEvent(out);
    }
    // FOCUS_IN goes out only if next still has the focus; a FOCUS_OUT listener may have moved it.
    if (next && focus_.lock() == next) {
        FocusEvent in(FocusEvent::FOCUS_IN, old.get());
        next->dispatchEvent(in);
    }
}

bool Stage::hitTestLocal(double lx, double ly, bool forPointer) const {
    // x = 690 is already outside, where only children can be hit.
    if (lx >= 0 && lx < kWidth && ly >= 0 && ly < kHeight) return true;
    return DisplayObjectContainer::hitTestLocal(lx, ly, forPointer);
}

}  // namespace rt
