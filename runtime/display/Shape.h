#pragma once
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

// A leaf with vector content. Shapes are never pointer targets themselves: a hit on a shape
// targets its nearest interactive ancestor.
class Shape : public DisplayObject {
public:
    DisplayKind kind() const override { return DisplayKind::Shape; }
    Graphics& graphics() { invalidate(); return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    std::optional<Rectangle> localBounds(bool includeStrokes) const override;
    bool hitTestLocal(double lx, double ly, bool forPointer) const override;

private:
    Graphics graphics_;
};

}  // namespace rt
