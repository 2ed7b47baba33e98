/*
 * Tells whether a polygon, box or circle can be handed to Box2D. The polygon test is the long one:
 * it refuses wrong counts and out-of-range coordinates, welds near-equal points, wraps a hull
 * around the rest, then measures its edges and area. Each stage works on the output of the one
 * before, so their order matters.
 */
#include "src/Tela/ShapeCheck.h"

#include <cmath>

bool ShapeCheck::finite(const b2Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::abs(v.x) <= kMaxExtent && std::abs(v.y) <= kMaxExtent;
}

bool ShapeCheck::polygon(const std::vector<b2Vec2>& points) {
    int count = int(points.size());
    // The upper bound also keeps ps and hull, both of this size, from overflowing.
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    for (const b2Vec2& p : points)
        if (!finite(p)) return false;

    // Welding, as the engine does it.
    b2Vec2 ps[b2_maxPolygonVertices];
    int n = 0;
    const float weld = 0.5f * b2_linearSlop;
    for (const b2Vec2& v : points) {
        bool unique = true;
        for (int j = 0; j < n; ++j)
            if (b2DistanceSquared(v, ps[j]) < weld * weld) unique = false;
        if (unique) ps[n++] = v;
    }
    if (n < 3) return false;

    // Gift wrapping, as the engine does it.
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i) {
        float x = ps[i].x;
        // The rightmost point, lowest on a tie, is certain to be a hull corner, so wrapping can
        // start and end there.
        if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = x;
        }
    }
    int hull[b2_maxPolygonVertices];
    int m = 0, ih = i0;
    for (;;) {
        // A full hull leaves through the break below before reaching this test. It stops a wrap
        // that never returns to i0 from writing past the array.
        if (m >= b2_maxPolygonVertices) return false;
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            b2Vec2 r = ps[ie] - ps[hull[m]];
            b2Vec2 v = ps[j] - ps[hull[m]];
            float c = b2Cross(r, v);
            // A negative cross product puts j clockwise of the candidate edge, so j takes over. On
            // a straight line the farther point wins, which drops points in the middle of an edge.
            if (c < 0.0f) ie = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) break;
    }
    if (m < 3) return false;

    // Edges and area must be clearly above the engine's epsilon.
    float area = 0;
    for (int i = 0; i < m; ++i) {
        b2Vec2 a = ps[hull[i]], b = ps[hull[(i + 1) % m]];
        if ((b - a).LengthSquared() <= 100 * b2_epsilon * b2_epsilon) return false;
        // Sums a fan of triangles from the first corner: a square of side 2 gives 0 + 2 + 2 + 0 =
        // 4.
        area += 0.5f * b2Cross(a - ps[hull[0]], b - ps[hull[0]]);
    }
    return std::abs(area) > 1000 * b2_epsilon;
}

bool ShapeCheck::box(float hx, float hy, const b2Vec2& center) {
    return std::isfinite(hx) && std::isfinite(hy) && hx >= kMinExtent && hy >= kMinExtent && hx <= kMaxExtent &&
           hy <= kMaxExtent && finite(center);
}

bool ShapeCheck::circle(float radius, const b2Vec2& center) {
    return std::isfinite(radius) && radius >= kMinExtent && radius <= kMaxExtent && finite(center);
}
