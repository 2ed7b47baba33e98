#pragma once
// Checks that shapes built from level documents and art are safe for the physics engine, whose
// asserts abort the process on a polygon of fewer than 3 or more than 8 points, on a degenerate
// hull, or on a shape without area. The polygon test follows the engine's own welding and hull
// steps, so a polygon that passes builds exactly as checked.
#include <box2d/box2d.h>

#include <vector>

class ShapeCheck {
public:
    // Smallest half extent or radius accepted, in metres (a tenth of a pixel).
    static constexpr float kMinExtent = 0.1f / 30.0f;
    // Largest coordinate or size accepted, in metres.
    static constexpr float kMaxExtent = 100000.0f / 30.0f;

    static bool finite(const b2Vec2& v);
    static bool polygon(const std::vector<b2Vec2>& points);
    static bool box(float hx, float hy, const b2Vec2& center);
    static bool circle(float radius, const b2Vec2& center);
};
