/*
 * Keeps an ordered list of shared child pointers in step with each child's parent link, and walks
 * that list for bounds, hit tests and stage notifications. Additions go through addChildAt and
 * removals through removeChild, which fire events synchronously while the child is linked to this
 * container. Listeners can therefore change the tree in the middle of a call, so parent links,
 * indexes and the stage are checked again after a dispatch, and loops that notify run over a copy
 * of the list. Geometry queries recurse downwards, with each child's matrix converting between its
 * space and this one.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>

#include "runtime/core/Trace.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

// Union that keeps zero-wide boxes (a bare vertical line still has an extent).
Rectangle unite(const Rectangle& a, const Rectangle& b) {
    // Works on edges rather than sizes: {0, 0, 0, 10} and {5, 2, 5, 4} give right 10 and bottom
    // 10, so the result is {0, 0, 10, 10}.
    double l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    double r = std::max(a.right(), b.right()), bt = std::max(a.bottom(), b.bottom());
    return {l, t, r - l, bt - t};
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children that live on elsewhere must not point at a dead parent.
    for (auto& c : children_)
        if (c->parent() == this) c->setParentInternal(nullptr);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    // A child already in the list can go no higher than the last slot, while a new one is inserted
    // one past it. With three children these are index 2 and index 3.
    int top = child && child->parent() == this ? numChildren() - 1 : numChildren();
    return addChildAt(std::move(child), top);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) return nullptr;
    // Walking up from this container finds a cycle before anything is changed; a cycle would make
    // every later parent walk endless.
    for (const DisplayObject* o = this; o; o = o->parent()) {
        if (o == child.get()) {
            trace("addChild: an object cannot be added to itself or to one of its descendants");
            return nullptr;
        }
    }
    if (child->parent() == this) {
        setChildIndex(child.get(), index);
        return child;
    }
    if (DisplayObjectContainer* old = child->parent()) {
        old->removeChild(child.get());
        // A "removed" listener may have put the child somewhere else: that placement wins.
        if (child->parent()) return child;
    }
    // Clamped only after the removal above, since its listeners may have changed the number of
    // children here.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->setParentInternal(this);
    invalidate();
    child->dispatchEvent(Event(Event::ADDED, true));
    // An "added" listener may have moved the child away again, in which case this container must
    // not announce it to the stage.
    if (child->parent() == this && stage()) child->notifyAddedToStage();
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    // This reference keeps the object alive through the listeners and the erase, even if the list
    // held the last other one.
    std::shared_ptr<DisplayObject> hold = children_[i];
    hold->dispatchEvent(Event(Event::REMOVED, true));
    if (hold->parent() == this && stage()) hold->notifyRemovedFromStage();
    // Listeners may have changed the child list; look the child up again.
    i = getChildIndex(hold.get());
    // A listener may already have taken the child out. Then nothing is left to unlink, but the
    // caller still gets the object back.
    if (i >= 0) {
        children_.erase(children_.begin() + i);
        hold->setParentInternal(nullptr);
        invalidate();
    }
    return hold;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    return removeChild(children_[index].get());
}

void DisplayObjectContainer::removeChildren() {
    // Children added by removal listeners stay.
    std::vector<std::shared_ptr<DisplayObject>> snapshot = children_;
    // The copy also keeps the children alive while listeners run; those that a listener has
    // already moved elsewhere are skipped.
    for (auto& c : snapshot)
        if (c->parent() == this) removeChild(c.get());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    // The target counts positions after the child is taken out, so the largest valid one is
    // numChildren() - 1. Moving A to 2 in A B C leaves B C, then gives B C A.
    int to = std::clamp(index, 0, numChildren() - 1);
    if (to == from) return;
    std::shared_ptr<DisplayObject> hold = children_[from];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + to, std::move(hold));
    invalidate();
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int i = getChildIndex(a), j = getChildIndex(b);
    if (i < 0 || j < 0 || i == j) return;
    std::swap(children_[i], children_[j]);
    invalidate();
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    // Climbs from the object instead of searching the subtree, so the cost depends on depth only.
    // A null argument gives false.
    for (; o; o = o->parent())
        if (o == this) return true;
    return false;
}

std::optional<Rectangle> DisplayObjectContainer::localBounds(bool includeStrokes) const {
    std::optional<Rectangle> acc;
    if (const Graphics* g = ownGraphics()) acc = g->bounds(includeStrokes);
    // Hidden children and transparent ones count: bounds describe the content, not what shows.
    for (auto& c : children_) {
        auto cb = c->localBounds(includeStrokes);
        if (!cb) continue;
        // A child reports bounds in its own space, so they are mapped through its matrix before
        // being merged here. Children without content add nothing, rather than pulling the box
        // towards the origin.
        Rectangle r = c->matrix().transformBounds(*cb);
        acc = acc ? unite(*acc, r) : r;
    }
    return acc;
}

bool DisplayObjectContainer::hitTestLocal(double lx, double ly, bool forPointer) const {
    // Any hit is enough for the answer, so the container's own drawing is tried before the
    // recursion into children.
    if (const Graphics* g = ownGraphics(); g && g->hitTest(lx, ly)) return true;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const DisplayObject& c = **it;
        // Masks are not hit as content. Hidden children are skipped for pointer queries only;
        // other queries still find them.
        if (c.isMask() || (forPointer && !c.visible())) continue;
        Matrix m = c.matrix();
        // A child scaled to zero has no inverse matrix, so the point cannot be expressed in its
        // space and the child cannot be hit.
        if (!m.invertible()) continue;
        Point p = m.inverted().apply({lx, ly});
        if (c.maskContains(p.x, p.y) && c.hitTestLocal(p.x, p.y, forPointer)) return true;
    }
    return false;
}

bool DisplayObjectContainer::hitTestOwnContent(double lx, double ly) const {
    const Graphics* g = ownGraphics();
    return g && g->hitTest(lx, ly);
}

void DisplayObjectContainer::notifyAddedToStage() {
    // The container is notified before its descendants. A listener may detach it or move children,
    // hence the copy and the two checks before each child.
    DisplayObject::notifyAddedToStage();
    std::vector<std::shared_ptr<DisplayObject>> snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent() == this && stage()) c->notifyAddedToStage();
}

void DisplayObjectContainer::notifyRemovedFromStage() {
    DisplayObject::notifyRemovedFromStage();
    std::vector<std::shared_ptr<DisplayObject>> snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent() == this && stage()) c->notifyRemovedFromStage();
}

}  // namespace rt
