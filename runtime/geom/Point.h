/*
 * Immutable-style 2D arithmetic on doubles: operators return new points, and distance is the
 * length of a difference, so (0,0) to (3,4) gives 5.
 */
#pragma once
#include <cmath>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;

    double length() const { return std::hypot(x, y); }
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(double k) const { return {x * k, y * k}; }
    bool operator==(const Point& o) const = default;
    static double distance(const Point& a, const Point& b) { return (a - b).length(); }
};

}  // namespace rt
