#pragma once
// Fits a look drawn at one size (its design) to another size without bending its corners or
// outlines: whatever lies left of the design's middle keeps its place, whatever lies right of it
// moves with the right edge, and shapes reaching across the middle stretch only there; likewise
// above and below the middle. So a rounded, outlined box drawn 60 by 22 becomes any width or height
// with the same corners, and a button drawn at its right end stays at the right end.
//
// Per direct child of the container: a Shape's paths (gradients included) are remapped; a text
// field across the middle grows with the box, one beyond it moves; anything else moves as a whole
// (its origin decides its side). Children named in `keep` are left to the caller. Looks are
// switched by showing and hiding parts, not by frames: a frame change would bring fresh children
// that the recorded design does not know.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/geom/Rectangle.h"

namespace rt {

class DisplayObject;
class DisplayObjectContainer;
struct GraphicsData;

class StretchLayout {
public:
    // Records the children as they stand now. `design` is the rectangle that the sizes given to
    // apply() stand for, in the container's coordinates.
    void capture(DisplayObjectContainer& container, const Rectangle& design, const std::set<std::string>& keep = {});
    // Lays the recorded children out for a design rectangle of width by height (same top-left).
    void apply(double width, double height);
    const Rectangle& design() const { return design_; }

    // The path data of `source` with every x beyond `midX` moved by dx and every y beyond `midY`
    // moved by dy (coordinates of the data's own space).
    static std::shared_ptr<GraphicsData> stretched(const GraphicsData& source, double midX, double midY, double dx, double dy);

private:
    struct Item {
        std::weak_ptr<DisplayObject> object;
        enum class Kind { Shape, Text, Other } kind = Kind::Other;
        double x = 0, y = 0;            // design position
        double scaleX = 1, scaleY = 1;  // design scale
        double boxW = 0, boxH = 0;      // text: design box
        std::shared_ptr<const GraphicsData> shape;
    };
    std::vector<Item> items_;
    Rectangle design_;
    bool captured_ = false;
};

}  // namespace rt
