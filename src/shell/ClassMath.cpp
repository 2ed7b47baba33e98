/*
 * Stateless geometry helpers plus one that draws a display object into a bitmap. Distances come
 * out as whole pixels, and the points-on-segment methods build on them: the list method takes its
 * length from the distance and each of its points from getPointOnSegment(). The segment test
 * rounds its input first, so it decides on whole coordinates.
 */
#include "src/shell/ClassMath.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

double ClassMath::round(double v) {
    if (!std::isfinite(v)) return v;
    // Works from the floor so that halves go up for negatives too: -2.5 has floor -3 and remainder
    // 0.5, giving -2.
    double f = std::floor(v);
    return (v - f >= 0.5) ? f + 1 : f;
}

std::int32_t ClassMath::getDistansFromToPoints(const rt::Point* p1, const rt::Point* p2) {
    if (!p1 || !p2) return 0;
    double d = std::sqrt((p1->x - p2->x) * (p1->x - p2->x) + (p1->y - p2->y) * (p1->y - p2->y));
    if (!std::isfinite(d)) return 0;
    // Capped before the cast, because converting a double outside the int32 range is undefined.
    if (d >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    return static_cast<std::int32_t>(d);
}

rt::Point ClassMath::getPointOnSegment(const rt::Point& start, const rt::Point& end, double d) {
    rt::Point p = start;
    if (d != 0) {
        double len = std::sqrt((end.x - start.x) * (end.x - start.x) + (end.y - start.y) * (end.y - start.y));
        // Coinciding points have no direction; the start is returned, rounded, instead of dividing
        // by zero.
        if (len != 0) {
            p.x = start.x + d / len * (end.x - start.x);
            p.y = start.y + d / len * (end.y - start.y);
        }
    }
    return {round(p.x), round(p.y)};
}

std::vector<rt::Point> ClassMath::getArrPointsOnSegment(const rt::Point* start, const rt::Point* end, int step) {
    std::vector<rt::Point> out;
    std::int32_t n = getDistansFromToPoints(start, end);
    if (step < 1) step = 1;  // a step below 1 would never end
    // An absent point gives n = 0, so the pointers are not dereferenced. The 64-bit counter cannot
    // overflow when a large step is added near the end.
    for (std::int64_t i = 0; i < n; i += step) out.push_back(getPointOnSegment(*start, *end, static_cast<double>(i)));
    return out;
}

double ClassMath::getNumberOnOtherSistemOtscheta(double r1, double r2, double s1, double s2, double v) {
    // With 0..10 mapped onto 100..200, v = 5 is 50 percent and gives 150. r1 and r2 must differ,
    // as their difference is the divisor.
    double p = (v - r1) * 100 / (r2 - r1);
    return s1 + (s2 - s1) * p / 100;
}

double ClassMath::getRadianFromGradus(double g) { return g * (std::numbers::pi / 180); }

double ClassMath::getGragusFromRadian(double r) { return r * (180 / std::numbers::pi); }

bool ClassMath::isPointsEqual(const rt::Point* p1, const rt::Point* p2) {
    if (!p1 || !p2) return false;
    return p1->x == p2->x && p1->y == p2->y;
}

double ClassMath::getAngleFrom2Points(const rt::Point& p1, const rt::Point& p2) {
    double dx = p1.x - p2.x;
    double dy = p2.y - p1.y;
    // Swapping the two points gives the same angle, as both signs flip. Equal points give 0/0,
    // hence NaN.
    return getGragusFromRadian(std::atan(dy / dx));
}

double ClassMath::rotationToPoint(int x1, int y1, int x2, int y2) {
    double a = getAngleFrom2Points({double(x1), double(y1)}, {double(x2), double(y2)});
    // Equal points arrive here as NaN and count as angle 0. A level target gives -86 when it lies
    // to the right and 86 when it lies to the left.
    double whole = std::isnan(a) ? 0 : std::trunc(a);
    return x2 > x1 ? -86 - whole : 86 - whole;
}

namespace {
// Sign of the cross product (b - a) x (c - a): which side of line a-b the point c lies on.
int side(double ax, double ay, double bx, double by, double cx, double cy) {
    double v = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    return (v > 0) - (v < 0);
}
bool within(double p, double a, double b) { return std::min(a, b) <= p && p <= std::max(a, b); }
}  // namespace

bool ClassMath::getIsIntersection2Segment(const rt::Point& a, const rt::Point& b, const rt::Point& c,
                                          const rt::Point& d) {
    double ax = round(a.x), ay = round(a.y), bx = round(b.x), by = round(b.y);
    double cx = round(c.x), cy = round(c.y), dx = round(d.x), dy = round(d.y);
    // Segments whose bounding boxes are apart cannot meet; the end-point tests below rely on this
    // having been ruled out.
    if (std::max(ax, bx) < std::min(cx, dx) || std::max(cx, dx) < std::min(ax, bx)) return false;
    if (std::max(ay, by) < std::min(cy, dy) || std::max(cy, dy) < std::min(ay, by)) return false;
    int s1 = side(ax, ay, bx, by, cx, cy), s2 = side(ax, ay, bx, by, dx, dy);
    int s3 = side(cx, cy, dx, dy, ax, ay), s4 = side(cx, cy, dx, dy, bx, by);
    // A proper crossing needs each segment's ends on opposite sides of the other, as with
    // (0,0)-(4,4) and (0,4)-(4,0).
    if (s1 * s2 < 0 && s3 * s4 < 0) return true;
    // Touching or collinear: an end point on the other segment (the boxes already overlap).
    if (s1 == 0 && within(cx, ax, bx) && within(cy, ay, by)) return true;
    if (s2 == 0 && within(dx, ax, bx) && within(dy, ay, by)) return true;
    if (s3 == 0 && within(ax, cx, dx) && within(ay, cy, dy)) return true;
    if (s4 == 0 && within(bx, cx, dx) && within(by, cy, dy)) return true;
    return false;
}

std::shared_ptr<rt::Bitmap> ClassMath::getBitmapFromSprite(const rt::DisplayObject& sprite) {
    double w = std::trunc(sprite.width()), h = std::trunc(sprite.height());
    // Written as a negated test so that a NaN size is refused as well.
    if (!(w >= 1 && h >= 1) || w > rt::BitmapData::kMaxSide || h > rt::BitmapData::kMaxSide) return nullptr;
    auto data = std::make_shared<rt::BitmapData>(static_cast<int>(w), static_cast<int>(h), true, 0x00FFFFFF);
    data->draw(sprite);
    return std::make_shared<rt::Bitmap>(data);
}
