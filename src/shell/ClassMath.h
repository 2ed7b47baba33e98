#pragma once
// Plane geometry on field pixels (y down), angle conversion, range mapping, registry-list removal,
// and the two art helpers: a fresh clip of a named class (getCopyMovie) and a bitmap drawn from a
// container (getBitmapFromSprite).
//
// Rounding is to the nearest integer with halves toward +infinity (2.5 -> 3, -2.5 -> -2); NaN stays NaN.
// Distances compared with thresholds are integers truncated toward zero. No operation changes a point
// it is given; every returned point is new. Where a point may be absent it is passed by pointer.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/art/ArtClass.h"
#include "runtime/display/MovieClip.h"
#include "runtime/geom/Point.h"

namespace rt {
class Bitmap;
class DisplayObject;
}  // namespace rt

class ClassMath {
public:
    // A new clip of the holder's class of that linkage name; nullptr when the library lacks it (the
    // holder has written its trace) or the class makes no timeline clip. Never cached.
    template <class Holder>
    static std::shared_ptr<rt::MovieClip> getCopyMovie(const Holder& holder, const std::string& name) {
        rt::ArtClass c = holder.getAssetClass(name);
        return c ? c.createClip() : nullptr;
    }
    template <class Holder>
    static std::shared_ptr<rt::MovieClip> getCopyMovie(const std::shared_ptr<Holder>& holder, const std::string& name) {
        return holder ? getCopyMovie(*holder, name) : nullptr;
    }

    // A new bitmap of the object's current width and height (truncated), transparent, with the object
    // drawn in its own coordinates: its origin on the top-left pixel, its own transform not applied,
    // anything left of or above the origin cut off, hidden children left out. nullptr when either
    // side is below one pixel (no such image can be made).
    static std::shared_ptr<rt::Bitmap> getBitmapFromSprite(const rt::DisplayObject& sprite);

    static double round(double v);

    static std::int32_t getDistansFromToPoints(const rt::Point* p1, const rt::Point* p2);
    static std::int32_t getDistansFromToPoints(const rt::Point& p1, const rt::Point& p2) {
        return getDistansFromToPoints(&p1, &p2);
    }
    // The point at distance d from start toward end (d is not clamped), both coordinates rounded.
    static rt::Point getPointOnSegment(const rt::Point& start, const rt::Point& end, double d);
    // Points every `step` pixels from start toward end, the end itself excluded; empty when either is absent.
    static std::vector<rt::Point> getArrPointsOnSegment(const rt::Point* start, const rt::Point* end, int step = 1);
    static std::vector<rt::Point> getArrPointsOnSegment(const rt::Point& start, const rt::Point& end, int step = 1) {
        return getArrPointsOnSegment(&start, &end, step);
    }
    static rt::Point getVector(const rt::Point& p1, const rt::Point& p2) { return {p2.x - p1.x, p2.y - p1.y}; }
    // Maps v from r1..r2 onto s1..s2 through a percentage; nothing is clamped.
    static double getNumberOnOtherSistemOtscheta(double r1, double r2, double s1, double s2, double v);
    static double getRadianFromGradus(double g);
    static double getGragusFromRadian(double r);
    static bool isPointsEqual(const rt::Point* p1, const rt::Point* p2);
    // Arc tangent of the y-up slope in degrees, strictly between -90 and 90 (quadrant not kept).
    static double getAngleFrom2Points(const rt::Point& p1, const rt::Point& p2);
    static double rotationToPoint(int x1, int y1, int x2, int y2);
    // Whether segment a-b meets segment c-d (touching counts), on coordinates rounded to integers.
    static bool getIsIntersection2Segment(const rt::Point& a, const rt::Point& b, const rt::Point& c, const rt::Point& d);

    // Removes the first element that is that very object (identity), if any.
    template <class T, class U>
    static void removeObjectFromArray(std::vector<std::shared_ptr<T>>& list, const U* object) {
        auto it = std::find_if(list.begin(), list.end(), [object](const std::shared_ptr<T>& e) {
            return static_cast<const void*>(e.get()) == static_cast<const void*>(object);
        });
        if (it != list.end()) list.erase(it);
    }
    template <class T, class U>
    static void removeObjectFromArray(std::vector<T*>& list, const U* object) {
        auto it = std::find_if(list.begin(), list.end(), [object](T* e) {
            return static_cast<const void*>(e) == static_cast<const void*>(object);
        });
        if (it != list.end()) list.erase(it);
    }
};
