/*
 * Turns pointer events into one of three looks and answers bounds and hit tests from them.
 * dispatchEvent() updates two flags, state() derives the look from these and enabled_, and
 * stateMayHaveChanged() invalidates when the result differs from before. A look is not a child, so
 * the two helpers here apply its own matrix.
 */
#include "runtime/display/SimpleButton.h"

#include "runtime/events/MouseEvent.h"

namespace rt {
namespace {

std::optional<Rectangle> boundsOf(const DisplayObject* o, bool strokes) {
    if (!o) return std::nullopt;
    auto b = o->localBounds(strokes);
    if (!b) return std::nullopt;
    return o->matrix().transformBounds(*b);
}

// Takes the point from the button's space into the look's own. An empty look, a matrix that can't
// be inverted (such as one of zero scale) or, for the pointer, a hidden look is never hit.
bool hits(const DisplayObject* o, double lx, double ly, bool forPointer) {
    if (!o) return false;
    if (forPointer && !o->visible()) return false;
    Matrix m = o->matrix();
    if (!m.invertible()) return false;
    Point p = m.inverted().apply({lx, ly});
    return o->hitTestLocal(p.x, p.y, forPointer);
}

}  // namespace

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
                           std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hit)
    : up_(std::move(up)), over_(std::move(over)), down_(std::move(down)), hit_(std::move(hit)) {}

void SimpleButton::setUpState(std::shared_ptr<DisplayObject> o) {
    up_ = std::move(o);
    invalidate();
}
void SimpleButton::setOverState(std::shared_ptr<DisplayObject> o) {
    over_ = std::move(o);
    invalidate();
}
void SimpleButton::setDownState(std::shared_ptr<DisplayObject> o) {
    down_ = std::move(o);
    invalidate();
}
// currentState() never returns the hit state, so a new one needs no redraw.
void SimpleButton::setHitTestState(std::shared_ptr<DisplayObject> o) { hit_ = std::move(o); }

// Disabling keeps both pointer flags, so enabling again under the pointer brings the over or down
// look straight back.
void SimpleButton::setEnabled(bool on) {
    State before = state();
    enabled_ = on;
    setUseHandCursor(on);
    stateMayHaveChanged(before);
}

SimpleButton::State SimpleButton::state() const {
    if (!enabled_ || !pointerOver_) return State::Up;
    return pressed_ ? State::Down : State::Over;
}

const std::shared_ptr<DisplayObject>& SimpleButton::currentState() const {
    switch (state()) {
        case State::Over: return over_;
        case State::Down: return down_;
        case State::Up: break;
    }
    return up_;
}

std::optional<Rectangle> SimpleButton::localBounds(bool includeStrokes) const {
    return boundsOf(currentState().get(), includeStrokes);
}

bool SimpleButton::hitTestLocal(double lx, double ly, bool forPointer) const {
    return hits(forPointer ? hit_.get() : currentState().get(), lx, ly, forPointer);
}

bool SimpleButton::dispatchEvent(Event& event) {
    // The button has no children, so every pointer event dispatched here is about the button.
    State before = state();
    const std::string& t = event.type();
    if (t == MouseEvent::MOUSE_OVER) pointerOver_ = true;
    else if (t == MouseEvent::MOUSE_OUT) pointerOver_ = false;
    else if (t == MouseEvent::MOUSE_DOWN) pressed_ = true, pointerOver_ = true;
    else if (t == MouseEvent::MOUSE_UP) pressed_ = false;
    // The look is settled before listeners run, so they already see the new state().
    stateMayHaveChanged(before);
    return DisplayObject::dispatchEvent(event);
}

void SimpleButton::stateMayHaveChanged(State before) {
    if (state() != before) invalidate();
}

}  // namespace rt
