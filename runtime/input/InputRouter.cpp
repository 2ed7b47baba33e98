/*
 * Turns raw pointer, wheel, key and text input into events on display objects. Pointer moves,
 * presses and releases record the position, pick the frontmost target by walking the display tree,
 * send over/out events if that target changed, and then dispatch their own event to it or, with
 * none, to the stage. A press is remembered so that its release and click can be matched to it,
 * while key input goes to the focused object. Remembered targets are weak pointers, locked into
 * shared ones before dispatch because a listener may drop the last reference.
 */
#include "runtime/input/InputRouter.h"

#include <algorithm>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"

namespace rt {
namespace {

InputRouter* currentRouter = nullptr;

// Gives an owning pointer, so the object outlives the listeners about to run. It is null for a
// null argument and for an object no shared_ptr owns, so callers must check.
std::shared_ptr<DisplayObject> strong(DisplayObject* o) {
    if (!o) return nullptr;
    return std::static_pointer_cast<DisplayObject>(o->weak_from_this().lock());
}

bool isInteractive(const DisplayObject& o) {
    DisplayKind k = o.kind();
    return k == DisplayKind::Container || k == DisplayKind::Text || k == DisplayKind::Button;
}

// What a subtree makes of a pointer hit: nothing (missed, or let through), an interactive target,
// or content that belongs to the nearest enabled interactive ancestor.
struct Pick {
    enum Kind { None, Target, Content } kind = None;
    std::shared_ptr<DisplayObject> target;
};

// Takes the point in o's own coordinates and expects the caller to have checked o's visibility,
// mask and matrix. Example: a hit shape returns Content, its enabled container turns that into
// Target with itself, and a disabled container passes Content on to its own parent.
Pick pickIn(const std::shared_ptr<DisplayObject>& o, double lx, double ly) {
    if (o->kind() != DisplayKind::Container) {
        if (!o->hitTestLocal(lx, ly, true)) return {};
        if (!isInteractive(*o)) return {Pick::Content, nullptr};
        // None, not Content: a disabled text or button lets the pointer through to the siblings
        // behind it.
        if (!o->mouseEnabled()) return {};
        return {Pick::Target, o};
    }
    auto* c = static_cast<DisplayObjectContainer*>(o.get());
    // With mouseChildren off the subtree acts as one object: a hit picks the container, never a
    // child. If the container is disabled too, the whole subtree lets the pointer through.
    if (!c->mouseChildren()) {
        if (!c->mouseEnabled() || !c->hitTestLocal(lx, ly, true)) return {};
        return {Pick::Target, o};
    }
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const std::shared_ptr<DisplayObject>& child = *it;
        if (!child->visible() || child->isMask()) continue;
        Matrix m = child->matrix();
        // A child scaled to zero cannot be hit. Without this check inverted() would return all
        // zeros and map every pointer position to the child's origin.
        if (!m.invertible()) continue;
        Point p = m.inverted().apply({lx, ly});
        if (!child->maskContains(p.x, p.y)) continue;
        Pick r = pickIn(child, p.x, p.y);
        if (r.kind == Pick::Target) return r;
        // Content ends the search even in a disabled container, so it still covers the siblings
        // behind it.
        if (r.kind == Pick::Content) return c->mouseEnabled() ? Pick{Pick::Target, o} : r;
    }
    if (c->hitTestOwnContent(lx, ly)) return c->mouseEnabled() ? Pick{Pick::Target, o} : Pick{Pick::Content, nullptr};
    return {};
}

bool insideStage(double x, double y) { return x >= 0 && x < Stage::kWidth && y >= 0 && y < Stage::kHeight; }

}  // namespace

struct InputRouter::Impl {
    bool pointerKnown = false;
    double x = 0, y = 0;
    std::weak_ptr<DisplayObject> hover;
    // The hover target and its ancestors below the stage, innermost first, for roll over/out.
    std::vector<std::weak_ptr<DisplayObject>> hoverChain;
    std::weak_ptr<DisplayObject> pressed;
    // Tells a press on the empty stage from a press on an object that has since been destroyed;
    // `pressed` is empty in both cases.
    bool pressedStage = false;
    std::weak_ptr<DisplayObject> focusPress;  // text field receiving the drag of its press

    std::weak_ptr<DisplayObject> drag;
    bool dragLock = false;
    // Added to the pointer position, in the parent's coordinates, to give the dragged object's
    // position.
    double dragOffX = 0, dragOffY = 0;
    bool dragBounded = false;
    Rectangle dragBounds;
};

InputRouter::InputRouter(Stage& stage) : impl_(std::make_unique<Impl>()), stage_(stage) { currentRouter = this; }

// A later router may have become the current one; destroying this one must not unset it.
InputRouter::~InputRouter() {
    if (currentRouter == this) currentRouter = nullptr;
}

InputRouter* InputRouter::current() { return currentRouter; }
void InputRouter::setCurrent(InputRouter* router) { currentRouter = router; }

// The top level of the walk pickIn() does for containers. Null stands for the stage itself, either
// because nothing was hit or because the hit content has no enabled ancestor.
std::shared_ptr<DisplayObject> InputRouter::pick(double stageX, double stageY) const {
    const auto& kids = stage_.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const std::shared_ptr<DisplayObject>& child = *it;
        if (!child->visible() || child->isMask()) continue;
        Matrix m = child->matrix();
        if (!m.invertible()) continue;
        Point p = m.inverted().apply({stageX, stageY});
        if (!child->maskContains(p.x, p.y)) continue;
        Pick r = pickIn(child, p.x, p.y);
        if (r.kind == Pick::Target) return r.target;
        if (r.kind == Pick::Content) return nullptr;  // the stage's
    }
    return nullptr;
}

// The returned pointer owns nothing, so it is good only while something else holds the object.
DisplayObject* InputRouter::hoverTarget() const { return impl_->hover.lock().get(); }

// Climbs from the hover target to the root. An object with useHandCursor off, or a disabled
// SimpleButton, does not end the climb: an ancestor can still ask for the hand.
bool InputRouter::wantsHandCursor() const {
    if (pointerShape_ == PointerShape::Hand) return true;
    for (DisplayObject* o = hoverTarget(); o; o = o->parent()) {
        if (!o->useHandCursor()) continue;
        if (o->buttonMode()) return true;
        if (o->kind() == DisplayKind::Button) {
            auto* b = dynamic_cast<SimpleButton*>(o);
            if (!b || b->enabled()) return true;
        }
    }
    return false;
}

namespace {

// Fills in the pointer position, button and modifier state of a pointer event.
MouseEvent makeMouse(const char* type, bool bubbles, double x, double y, bool down, const InputRouter& r) {
    MouseEvent e(type, bubbles);
    e.stageX = x;
    e.stageY = y;
    e.buttonDown = down;
    e.altKey = r.altDown();
    e.ctrlKey = r.ctrlDown();
    e.shiftKey = r.shiftDown();
    return e;
}

// Innermost first, without the parentless root: for stage > A > B, chainOf(B) is {B, A}.
std::vector<std::shared_ptr<DisplayObject>> chainOf(const std::shared_ptr<DisplayObject>& o) {
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* p = o.get(); p && p->parent(); p = p->parent())
        if (auto s = strong(p)) chain.push_back(std::move(s));
    return chain;
}

bool inChain(const std::vector<std::shared_ptr<DisplayObject>>& chain, const DisplayObject* o) {
    return std::find_if(chain.begin(), chain.end(), [o](auto& c) { return c.get() == o; }) != chain.end();
}

}  // namespace

// Example: moving from B to C, both children of A, sends mouseOut and rollOut to B, then mouseOver
// and rollOver to C. A is in both chains, so it gets no roll event of its own.
void InputRouter::refreshHover() {
    Impl& im = *impl_;
    std::shared_ptr<DisplayObject> next;
    if (im.pointerKnown && insideStage(im.x, im.y)) next = pick(im.x, im.y);
    std::shared_ptr<DisplayObject> prev = im.hover.lock();
    if (next == prev) return;

    // Both chains are locked up front, so the loops below can go on even if a listener removes or
    // releases one of the objects.
    std::vector<std::shared_ptr<DisplayObject>> oldChain;
    for (auto& w : im.hoverChain)
        if (auto s = w.lock()) oldChain.push_back(std::move(s));
    std::vector<std::shared_ptr<DisplayObject>> newChain = next ? chainOf(next) : std::vector<std::shared_ptr<DisplayObject>>{};
    // The new state is in place before any listener runs, so a listener that asks sees it.
    im.hover = next;
    im.hoverChain.assign(newChain.begin(), newChain.end());

    if (prev) {
        MouseEvent out = makeMouse(MouseEvent::MOUSE_OUT, true, im.x, im.y, pointerDown_, *this);
        out.relatedObject = next.get();
        prev->dispatchEvent(out);
        for (auto& o : oldChain) {
            if (inChain(newChain, o.get())) continue;
            MouseEvent rollOut = makeMouse(MouseEvent::ROLL_OUT, false, im.x, im.y, pointerDown_, *this);
            rollOut.relatedObject = next.get();
            o->dispatchEvent(rollOut);
        }
    }
    if (next) {
        MouseEvent over = makeMouse(MouseEvent::MOUSE_OVER, true, im.x, im.y, pointerDown_, *this);
        over.relatedObject = prev.get();
        next->dispatchEvent(over);
        // Roll over runs from the outermost object inward, the reverse of the roll out order.
        for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
            if (inChain(oldChain, it->get())) continue;
            MouseEvent rollOver = makeMouse(MouseEvent::ROLL_OVER, false, im.x, im.y, pointerDown_, *this);
            rollOver.relatedObject = prev.get();
            (*it)->dispatchEvent(rollOver);
        }
    }
}

// Only the known flag is cleared. The last position stays, and the out events sent from here
// report it.
void InputRouter::pointerLeave() {
    impl_->pointerKnown = false;
    refreshHover();
}

namespace {
// x() and y() of an object are relative to its parent, so a drag has to compare the pointer in
// that space.
Point inParentSpace(const DisplayObject& o, double x, double y) {
    if (const DisplayObject* p = o.parent()) return p->globalToLocal({x, y});
    return {x, y};
}
}  // namespace

DisplayObject* InputRouter::dragTarget() const { return impl_->drag.lock().get(); }

void InputRouter::beginDrag(DisplayObject* o, bool lockCenter, double boundsX, double boundsY, double boundsW,
                            double boundsH, bool hasBounds) {
    Impl& im = *impl_;
    auto held = strong(o);
    // An object that cannot be held is ignored, and a drag already running goes on.
    if (!held) return;
    im.drag = held;
    im.dragLock = lockCenter;
    im.dragBounded = hasBounds;
    // A negative size spans the other way from the corner.
    if (boundsW < 0) {
        // Example: x 100 with width -30 becomes x 70 with width 30. std::clamp needs its lower
        // limit not to exceed the upper one.
        boundsX += boundsW;
        boundsW = -boundsW;
    }
    if (boundsH < 0) {
        boundsY += boundsH;
        boundsH = -boundsH;
    }
    im.dragBounds = {boundsX, boundsY, boundsW, boundsH};
    Point p = inParentSpace(*o, stage_.pointerX(), stage_.pointerY());
    // Keeps the grabbed spot under the pointer: with the object at 50 and the pointer at 60 the
    // offset is -10, so a pointer at 80 puts it at 70. Locked, the object's origin goes to the
    // pointer.
    im.dragOffX = lockCenter ? 0 : o->x() - p.x;
    im.dragOffY = lockCenter ? 0 : o->y() - p.y;
    // With neither lock nor bounds the object already stands at pointer plus offset and need not
    // move.
    if (lockCenter || hasBounds) {
        double nx = p.x + im.dragOffX, ny = p.y + im.dragOffY;
        if (hasBounds) {
            nx = std::clamp(nx, im.dragBounds.x, im.dragBounds.right());
            ny = std::clamp(ny, im.dragBounds.y, im.dragBounds.bottom());
        }
        o->setX(nx);
        o->setY(ny);
    }
}

// Ends whichever drag is running; the argument is not looked at.
void InputRouter::endDrag(DisplayObject*) { impl_->drag.reset(); }

// Must come before refreshHover(), which picks at the position stored here.
void InputRouter::notePointer(double stageX, double stageY) {
    impl_->pointerKnown = true;
    impl_->x = stageX;
    impl_->y = stageY;
    stage_.setPointerPosition(stageX, stageY);
}

void InputRouter::pointerMove(double stageX, double stageY) {
    Impl& im = *impl_;
    notePointer(stageX, stageY);
    // The dragged object moves before the hover is worked out, so the pick sees it at its new
    // place.
    if (auto d = im.drag.lock()) {
        Point p = inParentSpace(*d, stageX, stageY);
        double nx = p.x + im.dragOffX, ny = p.y + im.dragOffY;
        if (im.dragBounded) {
            nx = std::clamp(nx, im.dragBounds.x, im.dragBounds.right());
            ny = std::clamp(ny, im.dragBounds.y, im.dragBounds.bottom());
        }
        d->setX(nx);
        d->setY(ny);
    }
    if (pointerDown_) {
        if (auto f = im.focusPress.lock()) {
            Point l = f->globalToLocal({stageX, stageY});
            f->focusPointerDrag(l.x, l.y);
        }
    }
    refreshHover();
    std::shared_ptr<DisplayObject> target = im.hover.lock();
    DisplayObject* t = target ? target.get() : &stage_;
    MouseEvent e = makeMouse(MouseEvent::MOUSE_MOVE, true, stageX, stageY, pointerDown_, *this);
    t->dispatchEvent(e);
}

void InputRouter::pointerDown(double stageX, double stageY) {
    Impl& im = *impl_;
    notePointer(stageX, stageY);
    // Runs before pointerDown_ is set, so over/out events caused by arriving here still report the
    // button as up.
    refreshHover();
    pointerDown_ = true;
    std::shared_ptr<DisplayObject> target = im.hover.lock();
    im.pressed = target;
    im.pressedStage = !target;
    // Focus first, so a mouseDown listener that moves the focus has the last word. A press on a
    // part of a control (a list's scroll arrow) focuses the control.
    std::shared_ptr<DisplayObject> focusable = target;
    // Climbs to the nearest ancestor that takes the focus and stops below the stage. Finding none
    // clears the focus.
    while (focusable && !focusable->takesFocus())
        focusable = focusable->parent() && focusable->parent() != &stage_ ? strong(focusable->parent()) : nullptr;
    if (focusable) {
        stage_.setFocus(focusable.get());
        im.focusPress = focusable;
        Point l = focusable->globalToLocal({stageX, stageY});
        focusable->focusPointerDown(l.x, l.y, shiftDown());
    } else {
        stage_.setFocus(nullptr);
        im.focusPress.reset();
    }
    DisplayObject* t = target ? target.get() : &stage_;
    MouseEvent e = makeMouse(MouseEvent::MOUSE_DOWN, true, stageX, stageY, true, *this);
    t->dispatchEvent(e);
}

void InputRouter::pointerUp(double stageX, double stageY) {
    Impl& im = *impl_;
    notePointer(stageX, stageY);
    bool wasDown = pointerDown_;
    // Cleared before refreshHover(), so the over/out events it sends report the button as up.
    pointerDown_ = false;
    refreshHover();
    std::shared_ptr<DisplayObject> pressed = im.pressed.lock();
    bool pressedStage = im.pressedStage;
    // The press is forgotten before any mouseUp listener runs; the locals carry it through the
    // rest of the call.
    im.pressed.reset();
    im.pressedStage = false;
    im.focusPress.reset();
    bool inside = insideStage(stageX, stageY);
    std::shared_ptr<DisplayObject> under = im.hover.lock();

    // The pressed object captured the pointer: it hears the release wherever it happens. One that
    // left the stage meanwhile no longer reaches the stage's listeners, so the release goes where
    // it would have gone without a capture.
    if (pressed && pressed->stage() != &stage_) pressed.reset();
    DisplayObject* upTarget = pressed ? pressed.get() : (under ? under.get() : &stage_);
    MouseEvent up = makeMouse(MouseEvent::MOUSE_UP, true, stageX, stageY, false, *this);
    upTarget->dispatchEvent(up);

    // A release without a press before it still sends mouseUp, but no click.
    if (wasDown && inside) {
        DisplayObject* clickTarget = nullptr;
        if (pressed && under) {
            // A press on a container's own area released over one of its descendants clicks the
            // container. The other way round, pressed on the child and released on the container,
            // gives no click.
            bool within = under == pressed;
            if (!within && pressed->kind() == DisplayKind::Container)
                within = static_cast<DisplayObjectContainer*>(pressed.get())->contains(under.get());
            if (within) clickTarget = pressed.get();
        } else if (pressedStage && !under) {
            clickTarget = &stage_;
        } else if (pressedStage && under) {
            clickTarget = nullptr;  // pressed on empty stage, released on an object
        }
        // The mouseUp listeners may have taken the object off the stage, so this is checked again.
        if (clickTarget && (clickTarget == &stage_ || clickTarget->stage() == &stage_)) {
            MouseEvent click = makeMouse(MouseEvent::CLICK, true, stageX, stageY, false, *this);
            clickTarget->dispatchEvent(click);
        }
    }
    // Comes in addition to the mouseUp above, and goes to the stage whichever object was pressed.
    if (wasDown && !inside) {
        MouseEvent outside = makeMouse(MouseEvent::RELEASE_OUTSIDE, false, stageX, stageY, false, *this);
        stage_.dispatchEvent(outside);
    }
}

// Uses the hover target and position of the last pointer call without picking again.
void InputRouter::wheel(int delta) {
    Impl& im = *impl_;
    std::shared_ptr<DisplayObject> target = im.hover.lock();
    DisplayObject* t = target ? target.get() : &stage_;
    MouseEvent e = makeMouse(MouseEvent::MOUSE_WHEEL, true, im.x, im.y, pointerDown_, *this);
    e.delta = delta;
    t->dispatchEvent(e);
}

namespace {
// The focused object while it is on this stage; a focus that left the stage falls back to the stage.
std::shared_ptr<DisplayObject> focusedOn(Stage& stage) {
    DisplayObject* f = stage.focus();
    if (!f) return nullptr;
    if (f->stage() != &stage) {
        stage.setFocus(nullptr);
        return nullptr;
    }
    return strong(f);
}
}  // namespace

// Nothing filters out a key that is already held, so a repeated call dispatches keyDown again.
void InputRouter::keyDown(std::uint32_t keyCode, std::uint32_t charCode) {
    held_.insert(keyCode);
    std::shared_ptr<DisplayObject> focus = focusedOn(stage_);
    DisplayObject* t = focus ? focus.get() : &stage_;
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode);
    e.charCode = charCode;
    e.altKey = altDown();
    e.ctrlKey = ctrlDown();
    e.shiftKey = shiftDown();
    t->dispatchEvent(e);
    // The text field edits after its listeners heard the key, and only if it still has the focus.
    if (focus && focus->takesFocus() && stage_.focus() == focus.get()) focus->focusKeyDown(e);
}

void InputRouter::keyUp(std::uint32_t keyCode) {
    held_.erase(keyCode);
    std::shared_ptr<DisplayObject> focus = focusedOn(stage_);
    DisplayObject* t = focus ? focus.get() : &stage_;
    KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode);
    e.altKey = altDown();
    e.ctrlKey = ctrlDown();
    e.shiftKey = shiftDown();
    t->dispatchEvent(e);
}

// Sends no event: the text goes straight to the focused object, and is dropped if there is none or
// it does not take the focus.
void InputRouter::textInput(const std::string& utf8) {
    if (utf8.empty()) return;
    std::shared_ptr<DisplayObject> focus = focusedOn(stage_);
    if (focus && focus->takesFocus()) focus->focusTextInput(utf8);
}

void InputRouter::focusLost() {
    // Keys held while the window loses focus would never see their release: release them now.
    std::vector<std::uint32_t> keys(held_.begin(), held_.end());
    // Loops over a copy because keyUp() erases from held_ and runs listeners, either of which
    // could upset an iteration over held_ itself.
    for (std::uint32_t k : keys) keyUp(k);
    held_.clear();
    // Only the text drag ends here. The pressed object stays remembered, so a later pointerUp()
    // can still deliver its release.
    impl_->focusPress.reset();
}

}  // namespace rt
