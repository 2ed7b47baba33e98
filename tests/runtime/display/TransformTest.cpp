/*
 * Checks how position, scale, rotation and size act on each other, and how points are carried
 * between an object's space and that of its topmost ancestor. Scale and rotation are the stored
 * side; width and height are worked out from them and the content's bounds, and setting a size
 * changes a scale. The order of the setters therefore matters, above all when a rotation is
 * involved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

using namespace rt;

namespace {

// A sprite whose content is a w x h box at (x, y).
std::shared_ptr<Sprite> box(double w, double h, double x = 0, double y = 0) {
    // There is a fill but no line style, so the bounds are exactly w x h, with no stroke width
    // around them.
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

}  // namespace

// Angles read back in the range above -180 up to and including 180, which is why -180 gives 180.
// Whole turns drop out: 725 - 720 = 5, and 270 - 360 = -90.
TEST(Transform, RotationReadsBackNormalised) {
    const std::pair<double, double> cases[] = {
        {0, 0}, {90, 90}, {180, 180}, {-180, 180}, {190, -170}, {270, -90}, {-270, 90},
        {360, 0}, {540, 180}, {725, 5}, {-725, -5}, {179.5, 179.5},
    };
    Sprite s;
    for (auto [set, read] : cases) {
        s.setRotation(set);
        EXPECT_NEAR(s.rotation(), read, 1e-9) << "set " << set;
    }
}

TEST(Transform, NonFiniteValuesAreIgnored) {
    Sprite s;
    // Set to something other than the default first, so that ignoring NAN can be told apart from
    // resetting to 0.
    s.setX(5);
    s.setX(NAN);
    s.setScaleY(INFINITY);
    s.setRotation(NAN);
    s.setAlpha(NAN);
    EXPECT_EQ(s.x(), 5);
    EXPECT_EQ(s.scaleY(), 1);
    EXPECT_EQ(s.rotation(), 0);
    EXPECT_EQ(s.alpha(), 1);
}

TEST(Transform, AlphaIsAnUnclampedDouble) {
    Sprite s;
    double a = 1;
    // Ends near 1 - 11 * 0.12 = -0.32, as a fade does that steps past zero.
    for (int i = 0; i < 11; ++i) a -= 0.12;
    s.setAlpha(a);
    EXPECT_DOUBLE_EQ(s.alpha(), a);
    EXPECT_LT(s.alpha(), 0);
    s.setAlpha(3.06);
    EXPECT_DOUBLE_EQ(s.alpha(), 3.06);
}

TEST(Transform, WidthAndHeightAreParentSpaceBounds) {
    struct Case {
        double sx, sy, rot;
        double w, h;
    };
    // Content 50 x 20.
    const Case cases[] = {
        {1, 1, 0, 50, 20},
        {2, 3, 0, 100, 60},
        {-1, 1, 0, 50, 20},    // mirrored: still positive
        {1, -2, 0, 50, 40},
        {1, 1, 90, 20, 50},
        {2, 1, 90, 20, 100},
        {1, 1, 45, 70 / std::sqrt(2.0), 70 / std::sqrt(2.0)},
        {0, 1, 0, 0, 20},
    };
    auto s = box(50, 20);
    // One sprite serves all cases, so each sets both scales and the rotation. The size is that of
    // the upright box around the turned content: at 45 degrees each side is (50 + 20) / sqrt(2),
    // about 49.5.
    for (const Case& c : cases) {
        s->setScaleX(c.sx);
        s->setScaleY(c.sy);
        s->setRotation(c.rot);
        EXPECT_NEAR(s->width(), c.w, 1e-9) << c.sx << " " << c.sy << " " << c.rot;
        EXPECT_NEAR(s->height(), c.h, 1e-9) << c.sx << " " << c.sy << " " << c.rot;
    }
}

TEST(Transform, SizeSettersRescaleFromTheNaturalSize) {
    auto s = box(50, 20, -25, -10);
    // The new scale is the wanted size over the unscaled one: 100 / 50 = 2, and 10 / 20 = 0.5 for
    // the height.
    s->setWidth(100);
    s->setHeight(10);
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(s->width(), 100);

    // From scale 0 the natural size is still known.
    s->setScaleX(0);
    s->setScaleY(0);
    EXPECT_EQ(s->width(), 0);
    s->setWidth(25);
    s->setHeight(40);
    EXPECT_DOUBLE_EQ(s->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(s->scaleY(), 2);

    // A size change unmirrors that axis.
    s->setScaleX(-3);
    s->setWidth(50);
    EXPECT_DOUBLE_EQ(s->scaleX(), 1);

    // Rotated: the parent-space width is met while the other scale stays.
    s->setScaleX(1);
    s->setScaleY(1);
    s->setRotation(30);
    // At 30 degrees the width is 50 * scaleX * cos 30 + 20 * sin 30, so 80 needs a scaleX of about
    // 70 / 43.3 = 1.62.
    s->setWidth(80);
    EXPECT_NEAR(s->width(), 80, 1e-9);
    EXPECT_DOUBLE_EQ(s->scaleY(), 1);
}

// Without content there is no natural size to divide by, so the scales must stay at 1.
TEST(Transform, SizeSettersOnEmptyObjectsDoNothing) {
    Sprite s;
    s.setWidth(100);
    s.setHeight(100);
    EXPECT_EQ(s.scaleX(), 1);
    EXPECT_EQ(s.scaleY(), 1);
    EXPECT_EQ(s.width(), 0);
}

TEST(Transform, DocumentPlacementScalesThenRotates) {
    // A 50 wide, 25 high clip placed 100 x 100 and turned 90 degrees keeps both scales.
    auto s = box(50, 25, -25, -12.5);
    s->setX(200);
    s->setY(150);
    // The size is set before the turn, while the parent's axes still match the content's: 100 / 50
    // = 2 and 100 / 25 = 4. After the turn the width comes from the content's height, 25 * 4 =
    // 100.
    s->setWidth(100);
    s->setHeight(100);
    s->setRotation(90);
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    EXPECT_DOUBLE_EQ(s->scaleY(), 4);
    EXPECT_NEAR(s->width(), 100, 1e-9);
}

TEST(Transform, MatrixRoundTrip) {
    Sprite s;
    s.setX(10);
    s.setY(-4);
    s.setScaleX(2);
    s.setScaleY(-0.5);
    s.setRotation(-135);
    Matrix m = s.matrix();
    Sprite t;
    t.setMatrix(m);
    Matrix n = t.matrix();
    // Mapped points are compared, not scales and angles, because one matrix can be split in two
    // ways: scales 2 and -0.5 at -135 degrees equal -2 and 0.5 at 45.
    for (Point p : {Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{-7, 3}}) {
        EXPECT_NEAR(m.apply(p).x, n.apply(p).x, 1e-9);
        EXPECT_NEAR(m.apply(p).y, n.apply(p).y, 1e-9);
    }
}

TEST(Transform, LocalToGlobalWorksInDetachedSubtrees) {
    // level (detached root, itself moved) > layer at (100, 50) turned 90 > object at (10, 0) scaled 2
    auto level = std::make_shared<Sprite>();
    level->setX(1000);  // the topmost ancestor's own transform does not apply
    auto layer = std::make_shared<Sprite>();
    layer->setX(100);
    layer->setY(50);
    layer->setRotation(90);
    auto obj = std::make_shared<Shape>();
    obj->setX(10);
    obj->setScaleX(2);
    level->addChild(layer);
    layer->addChild(obj);

    // Traced: 5 * 2 + 10 = 20 along the layer's x, turned to (0, 20), then moved by (100, 50) to
    // (100, 70).
    Point g = obj->localToGlobal({5, 0});  // 10 along the layer's x, which points down
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 70, 1e-9);
    Point back = obj->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // A lone object is its own topmost ancestor.
    EXPECT_EQ(level->localToGlobal({3, 4}), (Point{3, 4}));
}

TEST(Transform, ReparentingKeepsLocalPosition) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    b->setX(300);
    auto c = std::make_shared<Shape>();
    c->setX(12);
    c->setY(34);
    a->addChild(c);
    b->addChild(c);
    EXPECT_EQ(c->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 0);
    // The local values survive the move, so on screen the object jumps by the 300 between the two
    // parents.
    EXPECT_EQ(c->x(), 12);
    EXPECT_EQ(c->y(), 34);
}
