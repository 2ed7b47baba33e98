/*
 * Checks the geometry of display objects with numbers worked out by hand: boxes read in a chosen
 * coordinate space, and hit tests by point and by object. Small trees of sprites and shapes are
 * built, and positions, scales and rotations are carried through them to the target space or the
 * common root. Box tests use the upright bounding box, while shape tests follow the drawn area;
 * hiding an object changes neither, but a mask does cut the shape test.
 */
#include <gtest/gtest.h>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

// A negative stroke skips lineStyle() altogether, so the default is a fill without an outline; 0
// would still set a line style.
std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, double stroke = -1) {
    auto s = std::make_shared<Shape>();
    if (stroke >= 0) s->graphics().lineStyle(stroke, 0);
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// The tolerance absorbs rounding from rotations, whose sines and cosines are not exact.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-6);
    EXPECT_NEAR(r.y, y, 1e-6);
    EXPECT_NEAR(r.width, w, 1e-6);
    EXPECT_NEAR(r.height, h, 1e-6);
}

}  // namespace

TEST(Bounds, EmptyContainerIsAPointAtItsOrigin) {
    auto parent = std::make_shared<Sprite>();
    auto empty = std::make_shared<Sprite>();
    empty->setX(40);
    empty->setY(-7);
    parent->addChild(empty);
    // Without a target the box comes in the object's own space, so the position (40, -7) shows
    // only when the parent is asked for.
    expectRect(empty->getBounds(nullptr), 0, 0, 0, 0);
    expectRect(empty->getBounds(parent.get()), 40, -7, 0, 0);
    EXPECT_EQ(empty->width(), 0);
    // An empty child adds nothing to its parent's bounds.
    parent->addChild(rectShape(0, 0, 10, 10));
    // Counting the empty child's point at (40, -7) would have stretched this box to 40 x 17.
    expectRect(parent->getBounds(parent.get()), 0, 0, 10, 10);
}

TEST(Bounds, HiddenAndTransparentChildrenCount) {
    auto clip = std::make_shared<Sprite>();
    clip->addChild(rectShape(0, 0, 20, 20));
    auto anchor = rectShape(-5, -5, 5, 5);  // the hidden anchor of a ground texture
    anchor->setVisible(false);
    clip->addChild(anchor);
    auto ghost = rectShape(30, 0, 10, 10);
    ghost->setAlpha(0);
    clip->addChild(ghost);
    // The hidden anchor pulls the left and top edges to -5 and the transparent shape pushes the
    // right edge to 40, giving 45 x 25.
    expectRect(clip->getBounds(clip.get()), -5, -5, 45, 25);
    EXPECT_DOUBLE_EQ(clip->width(), 45);
}

TEST(Bounds, ChildBoxIsTheUprightBoxOfTheTurnedChildBox) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    auto circle = std::make_shared<Shape>();
    circle->graphics().beginFill(0);
    circle->graphics().drawCircle(0, 0, 10);
    child->addChild(circle);
    child->setRotation(45);
    child->setX(100);
    parent->addChild(child);
    // The circle's own box is 20 x 20; turned 45 degrees its upright box is 20*sqrt(2) wide.
    double d = 20 * std::sqrt(2.0);
    // d is about 28.28. The turned circle alone would still measure 20, so this shows that the
    // parent works from the child's box, not from its curve.
    expectRect(parent->getBounds(parent.get()), 100 - d / 2, -d / 2, d, d);
}

TEST(Bounds, StrokesCountForGetBoundsNotGetRect) {
    auto s = rectShape(0, 0, 10, 10, 4);
    // Half of the 4 wide stroke lies outside each edge, so the box runs from -2 to 12.
    expectRect(s->getBounds(s.get()), -2, -2, 14, 14);
    expectRect(s->getRect(s.get()), 0, 0, 10, 10);
}

TEST(Bounds, TargetSpaceConversions) {
    auto stage = std::make_shared<Stage>();
    auto layer = std::make_shared<Sprite>();
    layer->setX(100);
    layer->setScaleX(2);
    stage->addChild(layer);
    auto obj = rectShape(0, 0, 10, 10);
    obj->setX(5);
    obj->setY(5);
    layer->addChild(obj);
    auto other = std::make_shared<Sprite>();
    other->setX(50);
    other->setY(50);
    stage->addChild(other);

    expectRect(obj->getBounds(obj.get()), 0, 0, 10, 10);
    expectRect(obj->getBounds(layer.get()), 5, 5, 10, 10);
    // The layer doubles x before shifting it: 100 + 2 * 5 = 110, with the width doubled to 20; y
    // stays at 5. For other, placed at (50, 50), that becomes 60 and -45.
    expectRect(obj->getBounds(stage.get()), 110, 5, 20, 10);
    expectRect(obj->getBounds(other.get()), 60, -45, 20, 10);  // through the common root
}

TEST(Bounds, HitTestPointBoxAndShape) {
    auto stage = std::make_shared<Stage>();
    auto holder = std::make_shared<Sprite>();
    holder->setX(100);
    holder->setY(100);
    stage->addChild(holder);
    auto ring = std::make_shared<Shape>();
    ring->graphics().beginFill(0, 0);  // transparent, still drawn area
    ring->graphics().drawCircle(0, 0, 50);
    // A second circle within the same fill cuts a hole, leaving the area between radius 25 and 50.
    ring->graphics().drawCircle(0, 0, 25);
    holder->addChild(ring);

    struct P {
        double x, y;
        bool box, shape;
    };
    // The points are in stage coordinates. With the holder at (100, 100) the box runs from 50 to
    // 150, and (145, 145) lies about 63.6 from the centre, beyond the radius of 50.
    const P points[] = {
        {100, 100, true, false},  // the hole
        {140, 100, true, true},   // on the ring
        {145, 145, true, false},  // box corner, outside the circle
        {151, 100, false, false},
        {51, 100, true, true},    // near the box edge, on the ring
    };
    for (const P& p : points) {
        EXPECT_EQ(ring->hitTestPoint(p.x, p.y, false), p.box) << p.x << "," << p.y;
        EXPECT_EQ(ring->hitTestPoint(p.x, p.y, true), p.shape) << p.x << "," << p.y;
        // The holder draws nothing itself, so its answer comes from the ring inside it.
        EXPECT_EQ(holder->hitTestPoint(p.x, p.y, true), p.shape) << p.x << "," << p.y;
    }
    // Visibility does not matter for hitTestPoint, as for bounds.
    holder->setVisible(false);
    ring->setVisible(false);
    EXPECT_TRUE(holder->hitTestPoint(140, 100, true));
}

TEST(Bounds, HitTestPointWorksOffStage) {
    auto level = std::make_shared<Sprite>();
    auto body = rectShape(-10, -10, 20, 20);
    body->setX(300);
    body->setRotation(45);
    level->addChild(body);
    EXPECT_TRUE(body->hitTestPoint(300, 13, true));   // the turned square's lower corner reaches 14.1
    // Along its diagonals the turned square reaches 14.1 from the centre, and so does its upright
    // box. A point 13 off on both axes is within the box but well outside the slanted edge.
    EXPECT_FALSE(body->hitTestPoint(313, 13, true));  // in its box, beside the corner
    EXPECT_TRUE(body->hitTestPoint(313, 13, false));
}

TEST(Bounds, HitTestObjectIsBoxOverlapInTheCommonRoot) {
    auto level = std::make_shared<Sprite>();
    auto a = rectShape(0, 0, 10, 10);
    auto b = rectShape(0, 0, 10, 10);
    level->addChild(a);
    level->addChild(b);
    // At 10 the boxes share only an edge, which is no overlap; at 9.5 half a unit is enough. Both
    // directions are asked, since the answer must not depend on which object is the caller.
    const std::pair<double, bool> cases[] = {{5, true}, {9.5, true}, {10, false}, {11, false}, {-9, true}};
    for (auto [bx, overlap] : cases) {
        b->setX(bx);
        EXPECT_EQ(a->hitTestObject(*b), overlap) << bx;
        EXPECT_EQ(b->hitTestObject(*a), overlap) << bx;
    }
    // Hidden objects are compared by their boxes too.
    b->setX(5);
    b->setVisible(false);
    EXPECT_TRUE(a->hitTestObject(*b));
}

TEST(Bounds, MaskCutsShapeHitTests) {
    auto level = std::make_shared<Sprite>();
    auto content = rectShape(0, 0, 100, 100);
    auto mask = rectShape(0, 0, 50, 50);
    level->addChild(content);
    level->addChild(mask);
    content->setMask(mask);
    EXPECT_TRUE(mask->isMask());
    EXPECT_TRUE(content->hitTestPoint(25, 25, true));
    // (75, 75) lies in the 100 wide content but outside the 50 wide mask. It counts again once the
    // mask is removed below.
    EXPECT_FALSE(content->hitTestPoint(75, 75, true));
    // The mask itself is not part of the level's drawn area.
    EXPECT_FALSE(level->hitTestPoint(75, 75, true));
    content->setMask(nullptr);
    EXPECT_FALSE(mask->isMask());
    EXPECT_TRUE(content->hitTestPoint(75, 75, true));
}
