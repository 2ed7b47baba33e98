#pragma once
#include <cmath>

#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"

namespace rt {

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    // Scale, then rotate (degrees, clockwise on screen), then translate: the transform of a display object.
    static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg) {
        double r = rotationDeg * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }

    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point applyVector(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    // this * o: apply o first, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    bool invertible() const { return std::abs(determinant()) > 1e-12 && std::isfinite(determinant()); }
    Matrix inverted() const {
        double det = determinant();
        if (!invertible()) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Upright box around the transformed rectangle.
    Rectangle transformBounds(const Rectangle& r) const {
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}), apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::fmin(l, q.x); t = std::fmin(t, q.y);
            rr = std::fmax(rr, q.x); bb = std::fmax(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    // The largest factor by which the transform stretches a length (for choosing raster resolutions).
    double maxScale() const { return std::fmax(std::hypot(a, b), std::hypot(c, d)); }
    bool operator==(const Matrix& o) const = default;
};

}  // namespace rt
