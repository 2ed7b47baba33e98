#pragma once
// The trajectory preview of one launcher: 100 dots (82 visible at most) along the ballistic path
// of the core under the world's gravity, each fading more than the last, hidden from the first
// dot whose segment meets a body's drawn shape.
#include <memory>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"

class ClassBaseBody;
class ClassSled;

class ClassControlTrace {
public:
    std::shared_ptr<rt::Sprite> sp;
    std::vector<std::shared_ptr<ClassSled>> arrSleds;

    void init(const std::shared_ptr<rt::Sprite>& layer);
    void setVisible(bool visible);
    // impulse in engine units, start in stage pixels.
    void createTrack(const rt::Point& impulse, const rt::Point& start);
    void clear();
    void destroy();
    // Whether a sample point of the segment from a to b lies in a registered body's shape.
    static bool getIsHitBody(const rt::Point& a, const rt::Point& b);

    // A registered body and the box on the stage that holds every point of its shape (a little
    // wider, against rounding): a sample outside the box cannot hit the body, so the shape test
    // runs only for the few bodies near a sample.
    struct BodyBox {
        ClassBaseBody* body;
        rt::Rectangle box;
    };
    static std::vector<BodyBox> bodyBoxes();
    static bool getIsHitBody(const rt::Point& a, const rt::Point& b, const std::vector<BodyBox>& boxes);
};
