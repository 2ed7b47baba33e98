#pragma once
// A display object with children. Child order is drawing order (index 0 at the bottom).
// addChild of a child that has a parent first removes it there (re-parenting keeps its local x/y).
// "added" (bubbling) and "addedToStage" (to the child and every descendant) fire synchronously inside
// addChild; "removed" and "removedFromStage" likewise inside removeChild, before the child leaves.
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;
    DisplayKind kind() const override { return DisplayKind::Container; }

    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // index is clamped to 0..numChildren. Adding the container to itself or to one of its descendants
    // is refused (nullptr, with a trace). Adding an own child moves it to the index.
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Removing an object that is not a child does nothing and returns nullptr.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) { return removeChild(child.get()); }
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();
    // nullptr when out of range.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    // index is clamped to the valid range.
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    int numChildren() const { return static_cast<int>(children_.size()); }
    // First direct child with the instance name, or nullptr.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    // Typed lookup helper: getChild<MovieClip>("mark").
    template <class T>
    std::shared_ptr<T> getChild(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // True for the object itself and any descendant.
    bool contains(const DisplayObject* o) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    std::optional<Rectangle> localBounds(bool includeStrokes) const override;
    bool hitTestLocal(double lx, double ly, bool forPointer) const override;
    // Whether the point hits the container's own drawing (not its children).
    bool hitTestOwnContent(double lx, double ly) const;

protected:
    // Own content drawn below the children (Sprite's graphics); nullptr when none.
    virtual const class Graphics* ownGraphics() const { return nullptr; }
    void notifyAddedToStage() override;
    void notifyRemovedFromStage() override;

private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

}  // namespace rt
