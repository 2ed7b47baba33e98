#pragma once
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

namespace rt {

// A container with its own vector drawing below its children.
class Sprite : public DisplayObjectContainer {
public:
    Graphics& graphics() { invalidate(); return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    // Sprites made by code report this name unless a subclass or an art symbol gives another.
    std::string className() const override;

protected:
    const Graphics* ownGraphics() const override { return &graphics_; }

private:
    Graphics graphics_;
};

}  // namespace rt
