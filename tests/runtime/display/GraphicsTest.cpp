#include <gtest/gtest.h>

#include "runtime/display/Graphics.h"

using namespace rt;

namespace {

void expectRect(const std::optional<Rectangle>& r, double x, double y, double w, double h, double tol = 1e-3) {
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->x, x, tol);
    EXPECT_NEAR(r->y, y, tol);
    EXPECT_NEAR(r->width, w, tol);
    EXPECT_NEAR(r->height, h, tol);
}

}  // namespace

TEST(Graphics, EmptyHasNoBoundsAndNoHit) {
    Graphics g;
    EXPECT_TRUE(g.empty());
    EXPECT_FALSE(g.bounds().has_value());
    EXPECT_FALSE(g.hitTest(0, 0));
    // Fills begun and ended without drawing leave nothing either.
    g.beginFill(0xFF0000);
    g.moveTo(10, 10);
    g.endFill();
    EXPECT_TRUE(g.empty());
    EXPECT_FALSE(g.bounds().has_value());
}

TEST(Graphics, BoundsAreExactOnFillsAndStrokes) {
    struct Case {
        const char* what;
        void (*draw)(Graphics&);
        Rectangle withStroke, withoutStroke;
    };
    const Case cases[] = {
        {"filled rect", [](Graphics& g) { g.beginFill(0); g.drawRect(10, 20, 30, 40); },
         {10, 20, 30, 40}, {10, 20, 30, 40}},
        {"negative size rect", [](Graphics& g) { g.beginFill(0); g.drawRect(10, 20, -30, -40); },
         {-20, -20, 30, 40}, {-20, -20, 30, 40}},
        {"circle", [](Graphics& g) { g.beginFill(0); g.drawCircle(5, 5, 10); },
         {-5, -5, 20, 20}, {-5, -5, 20, 20}},
        {"stroked rect, thickness 4", [](Graphics& g) { g.lineStyle(4, 0); g.beginFill(0); g.drawRect(0, 0, 10, 10); },
         {-2, -2, 14, 14}, {0, 0, 10, 10}},
        {"stroke-only line with round caps", [](Graphics& g) { g.lineStyle(6, 0); g.moveTo(0, 0); g.lineTo(100, 0); },
         {-3, -3, 106, 6}, {0, 0, 100, 0}},
        {"curve stays inside its hull", [](Graphics& g) { g.beginFill(0); g.moveTo(0, 0); g.curveTo(50, 100, 100, 0); },
         {0, 0, 100, 50}, {0, 0, 100, 50}},
        {"ellipse", [](Graphics& g) { g.beginFill(0); g.drawEllipse(0, 0, 40, 20); },
         {0, 0, 40, 20}, {0, 0, 40, 20}},
        {"round rect", [](Graphics& g) { g.beginFill(0); g.drawRoundRect(0, 0, 40, 20, 10, 10); },
         {0, 0, 40, 20}, {0, 0, 40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Graphics g;
        c.draw(g);
        auto& w = c.withStroke;
        auto& wo = c.withoutStroke;
        expectRect(g.bounds(true), w.x, w.y, w.width, w.height, 0.02);
        expectRect(g.bounds(false), wo.x, wo.y, wo.width, wo.height, 0.02);
    }
}

TEST(Graphics, HitTestCoversFillsAndStrokesOnly) {
    Graphics g;
    g.lineStyle(10, 0);
    g.moveTo(0, 100);
    g.lineTo(100, 100);  // a thick stroke-only line
    g.lineStyle();       // strokes off
    g.beginFill(0, 0);   // invisible fill still counts
    g.drawCircle(50, 0, 20);
    g.endFill();
    struct P {
        double x, y;
        bool hit;
    };
    const P points[] = {
        {50, 0, true},     // circle centre
        {50, 19, true},    // just inside the circle
        {69, 19, false},   // inside the bounding box, outside the circle
        {50, 100, true},   // on the line
        {50, 104, true},   // inside half the stroke width
        {50, 107, false},  // beyond it
        {50, 60, false},   // between the two
        {-4, 100, true},   // in the round cap
    };
    for (const P& p : points) EXPECT_EQ(g.hitTest(p.x, p.y), p.hit) << p.x << "," << p.y;
}

TEST(Graphics, EvenOddFillLeavesHoles) {
    Graphics g;
    g.beginFill(0);
    g.drawRect(0, 0, 100, 100);
    g.drawRect(25, 25, 50, 50);  // same fill: a hole
    g.endFill();
    EXPECT_TRUE(g.hitTest(10, 10));
    EXPECT_FALSE(g.hitTest(50, 50));
}

TEST(Graphics, OpenFillIsClosedForTheFillButNotForTheStroke) {
    Graphics g;
    g.lineStyle(2, 0);
    g.beginFill(0xFF0000);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    g.lineTo(100, 100);
    g.endFill();
    EXPECT_TRUE(g.hitTest(90, 50));  // inside the triangle
    EXPECT_FALSE(g.hitTest(40, 60));  // beyond the closing edge (0,0)-(100,100)
    // Just outside the closing edge: the fill does not reach it, and no stroke was drawn there.
    EXPECT_FALSE(g.hitTest(50, 51));
    // Just outside a drawn edge, the stroke is hit.
    EXPECT_TRUE(g.hitTest(50, -0.8));
}

TEST(Graphics, LineStyleChangeMidFillKeepsOneFilledShape) {
    Graphics g;
    g.beginFill(0x00FF00);
    g.lineStyle(2, 0xFF0000);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    g.lineStyle(8, 0x0000FF);
    g.lineTo(100, 100);
    g.lineTo(0, 100);
    g.endFill();
    // The fill is the whole square, not two slivers.
    EXPECT_TRUE(g.hitTest(50, 50));
    EXPECT_TRUE(g.hitTest(10, 90));
    // The fill comes first and the strokes after it, each with its own style.
    const auto& paths = g.data().paths;
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0].fill.kind, FillStyle::Kind::Solid);
    EXPECT_FALSE(paths[0].line.enabled);
    EXPECT_EQ(paths[1].fill.kind, FillStyle::Kind::None);
    EXPECT_DOUBLE_EQ(paths[1].line.thickness, 2);
    EXPECT_DOUBLE_EQ(paths[2].line.thickness, 8);
    // The thick stroke on the right edge reaches 4 px out, the thin one on top only 1.
    EXPECT_TRUE(g.hitTest(103.5, 50));
    EXPECT_FALSE(g.hitTest(50, -2));
}

TEST(Graphics, LaterFillIsDrawnAfterEarlierStrokes) {
    Graphics g;
    g.lineStyle(1, 0);
    g.moveTo(0, 0);
    g.lineTo(10, 0);
    g.beginFill(0xFF0000);
    g.drawRect(0, 0, 5, 5);
    g.endFill();
    const auto& paths = g.data().paths;
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].fill.kind, FillStyle::Kind::None);
    EXPECT_EQ(paths[1].fill.kind, FillStyle::Kind::Solid);
}

TEST(Graphics, SharedDataIsCopiedOnWrite) {
    Graphics a;
    a.beginFill(0);
    a.drawRect(0, 0, 10, 10);
    std::shared_ptr<const GraphicsData> shared = a.sharedData();

    Graphics b;
    b.setData(shared);
    EXPECT_EQ(b.sharedData().get(), shared.get());  // no copy while nobody changes it
    ASSERT_TRUE(b.bounds().has_value());

    std::uint64_t before = b.version();
    b.beginFill(0);
    b.drawRect(100, 100, 10, 10);
    EXPECT_NE(b.sharedData().get(), shared.get());
    EXPECT_GT(b.version(), before);
    EXPECT_EQ(shared->paths.size(), 1u);  // the shared data did not change
    EXPECT_EQ(b.data().paths.size(), 2u);
    EXPECT_NEAR(b.bounds()->width, 110, 1e-3);
    EXPECT_NEAR(a.bounds()->width, 10, 1e-3);

    // The source is also protected while someone (a renderer cache) holds its data.
    a.lineTo(50, 50);
    EXPECT_EQ(shared->paths[0].commands.size(), 5u);
    EXPECT_NE(a.sharedData().get(), shared.get());
}

TEST(Graphics, ClearDropsContentAndStyles) {
    Graphics g;
    g.lineStyle(3, 0);
    g.beginFill(0);
    g.drawRect(0, 0, 10, 10);
    g.clear();
    EXPECT_TRUE(g.empty());
    g.moveTo(0, 0);
    g.lineTo(10, 10);  // no line style and no fill after clear: nothing drawn
    EXPECT_TRUE(g.empty());
}

TEST(Graphics, AddPathKeepsArtPaths) {
    Graphics g;
    GraphicsPath p;
    p.fill.kind = FillStyle::Kind::Solid;
    p.commands = {{PathCommand::Op::MoveTo, 0, 0}, {PathCommand::Op::LineTo, 10, 0},
                  {PathCommand::Op::CubicTo, 10, 10, 10, 10, 0, 10}, {PathCommand::Op::Close}};
    g.addPath(p);
    expectRect(g.bounds(), 0, 0, 10, 10);
    EXPECT_TRUE(g.hitTest(5, 5));
}

TEST(Graphics, NegativeThicknessTurnsStrokesOff) {
    Graphics g;
    g.lineStyle(2, 0);
    g.lineStyle(-1);
    g.moveTo(0, 0);
    g.lineTo(10, 0);
    EXPECT_TRUE(g.empty());
    g.lineStyle(0, 0);  // a hairline is a line
    g.lineTo(20, 0);
    EXPECT_FALSE(g.empty());
    EXPECT_TRUE(g.hitTest(15, 0.2));
}
