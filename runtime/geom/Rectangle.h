#pragma once
#include <algorithm>

#include "runtime/geom/Point.h"

namespace rt {

// Axis-aligned rectangle: origin at the top-left, y downward.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    // Inclusive of the left and top edges, exclusive of the right and bottom ones.
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool intersects(const Rectangle& o) const {
        if (isEmpty() || o.isEmpty()) return false;
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    // Union; an empty rectangle adds nothing.
    Rectangle united(const Rectangle& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rectangle& o) const = default;
};

}  // namespace rt
