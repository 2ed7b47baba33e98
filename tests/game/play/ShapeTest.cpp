// Shapes from an object's size and from the markers of its art, and the refusal of bad ones.
#include "game/play/PlayFixture.h"

#include <cmath>

#include "runtime/core/Trace.h"
#include "src/Tela/ClassBox.h"
#include "src/Tela/ClassCircle.h"
#include "src/Tela/ClassMultiShape.h"
#include "src/Tela/ClassTriangle.h"
#include "src/Tela/ShapeCheck.h"

namespace {

// Box2D links each new fixture in at the head of the body's list, so the walk meets the newest one
// first and inserting at the front undoes that. The tests below depend on this order when they
// index the result. The body must exist, and the pointers hold only while it keeps its fixtures.
std::vector<b2Fixture*> fixtures(const ClassBaseBody& b) {
    std::vector<b2Fixture*> out;
    for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) out.insert(out.begin(), f);  // creation order
    return out;
}

// The cast is unchecked, so this is only for polygon fixtures; boxes qualify, because Box2D stores
// them as polygons of four vertices. Circles have to be read through b2CircleShape instead. The
// points are metres in the body's own frame.
std::vector<b2Vec2> vertices(b2Fixture* f) {
    auto* p = static_cast<b2PolygonShape*>(f->GetShape());
    return std::vector<b2Vec2>(p->m_vertices, p->m_vertices + p->m_count);
}

// The box of a polygon's vertices, in pixels.
rt::Rectangle boxOf(b2Fixture* f) {
    auto v = vertices(f);
    // The start values lie far outside any level, so the first vertex replaces all four.
    double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
    for (auto& p : v) {
        // One metre is 30 pixels: a vertex at x = -0.6667 gives -20. As the vertices are local to
        // the body, neither its position nor its angle shows in the result.
        l = std::min(l, p.x * 30.0), r = std::max(r, p.x * 30.0);
        t = std::min(t, p.y * 30.0), b = std::max(b, p.y * 30.0);
    }
    return {l, t, r - l, b - t};
}

}  // namespace

TEST_F(PlayFixture, ShapesFromSize) {
    build(bodies(body("t_box", 100, 100, 40, 20) + body("t_shap", 200, 100, 50, 50) +
                 body("t_treugol", 300, 100, 40, 60) + body("t_pol", 400, 100, 200, 30)));
    auto box = find<ClassBox>("t_box");
    ASSERT_EQ(fixtures(*box).size(), 1u);
    rt::Rectangle r = boxOf(fixtures(*box)[0]);
    EXPECT_NEAR(r.width, 40, 1e-3);
    EXPECT_NEAR(r.height, 20, 1e-3);
    // The box is centred on the body, so its left edge is at -40 / 2 = -20.
    EXPECT_NEAR(r.x, -20, 1e-3);

    auto circle = find<ClassCircle>("t_shap");
    auto* c = static_cast<b2CircleShape*>(fixtures(*circle)[0]->GetShape());
    // The size of 50 is the diameter. Box2D holds the radius as 0.8333 m, while the object's own
    // radius field stays in pixels.
    EXPECT_NEAR(c->m_radius * 30, 25, 1e-3);
    EXPECT_EQ(circle->radius, 25);

    auto tri = find<ClassTriangle>("t_treugol");
    ASSERT_EQ(fixtures(*tri).size(), 1u);  // no box once a shape exists
    r = boxOf(fixtures(*tri)[0]);
    EXPECT_NEAR(r.width, 40, 1e-3);
    // Height 60 centred on the body puts the top at -60 / 2 = -30.
    EXPECT_NEAR(r.y, -30, 1e-3);
    EXPECT_EQ(vertices(fixtures(*tri)[0]).size(), 3u);

    // A ground piece without markers is one box of its size.
    auto pol = find<ClassPol>("t_pol");
    r = boxOf(fixtures(*pol)[0]);
    EXPECT_NEAR(r.width, 200, 1e-3);
    EXPECT_NEAR(r.height, 30, 1e-3);
}

TEST_F(PlayFixture, VertexMarkersMakePolygonsHighestGroupFirst) {
    build(bodies(body("t_ppp_poly", 100, 100, 100, 100)));
    auto multi = find<ClassMultiShape>("t_ppp_poly");
    ASSERT_TRUE(multi && multi->body);
    auto fs = fixtures(*multi);
    // Two marker groups give two fixtures on one body.
    ASSERT_EQ(fs.size(), 2u);
    EXPECT_EQ(vertices(fs[0]).size(), 3u);  // group 2, the triangle, first
    EXPECT_EQ(vertices(fs[1]).size(), 4u);  // m1_5 is missing, so m1_6 is not a vertex
    EXPECT_NEAR(boxOf(fs[1]).width, 80, 1e-3);
    // Markers that became vertices are hidden in the art. m1_6 comes after the gap in the
    // numbering, is never used and so stays visible.
    EXPECT_FALSE(multi->movie->getChildByName("m1_1")->visible());
    EXPECT_FALSE(multi->movie->getChildByName("m2_3")->visible());
    EXPECT_TRUE(multi->movie->getChildByName("m1_6")->visible());
}

TEST_F(PlayFixture, ContourMarkersByClassScaledWithTheObject) {
    // The art is 100 by 100, placed at 200 by 200: scale 2.
    build(bodies(body("t_ppp_kontur", 100, 100, 200, 200)));
    auto multi = find<ClassMultiShape>("t_ppp_kontur");
    ASSERT_TRUE(multi && multi->body);
    auto fs = fixtures(*multi);
    ASSERT_EQ(fs.size(), 3u);
    rt::Rectangle b = boxOf(fs[0]);  // konturB 20 by 10 at (5, 0): 40 by 20, 10 px right
    EXPECT_NEAR(b.width, 40, 1e-3);
    EXPECT_NEAR(b.height, 20, 1e-3);
    // The left edge is at -10 and half the width is 20, which puts the centre at 10: the marker's
    // offset of 5 times the scale of 2.
    EXPECT_NEAR(b.x + b.width / 2, 10, 1e-3);
    auto* c = static_cast<b2CircleShape*>(fs[1]->GetShape());  // konturC 20 wide at (20, 10)
    EXPECT_NEAR(c->m_radius * 30, 20, 1e-3);
    EXPECT_NEAR(c->m_p.x * 30, 40, 1e-3);
    EXPECT_NEAR(c->m_p.y * 30, 20, 1e-3);  // both centre coordinates use the horizontal scale
    rt::Rectangle t = boxOf(fs[2]);        // konturT: the marker's own size, centred on the body
    EXPECT_NEAR(t.width, 30, 1e-3);
    EXPECT_NEAR(t.height, 20, 1e-3);
    EXPECT_NEAR(t.y, -10, 1e-3);
    for (const char* n : {"b", "c", "t"}) EXPECT_FALSE(multi->movie->getChildByName(n)->visible()) << n;
    EXPECT_TRUE(multi->movie->getChildByName("pm")->visible());  // hidden only for breakable bodies
}

TEST_F(PlayFixture, BadMarkerPolygonsAreRefusedAndTheBodyFallsBackToABox) {
    // The capture has to exist before build, because the refusals are traced while the bodies are
    // being made.
    rt::TraceCapture traces;
    build(bodies(body("t_ppp_bad", 100, 100, 100, 100, "density=\"1\"")));
    auto multi = find<ClassMultiShape>("t_ppp_bad");
    ASSERT_TRUE(multi && multi->body);
    auto fs = fixtures(*multi);
    // All three groups are refused, which leaves the body without a shape, so it gets the single
    // box of its document size. The limits are Box2D's: a polygon needs at least 3 points and by
    // default takes no more than 8.
    ASSERT_EQ(fs.size(), 1u);
    EXPECT_NEAR(boxOf(fs[0]).width, 100, 0.5);
    EXPECT_TRUE(traces.contains("polygon m3 of 9 points refused"));
    EXPECT_TRUE(traces.contains("polygon m2 of 2 points refused"));
    EXPECT_TRUE(traces.contains("polygon m1 of 3 points refused"));  // collinear
}

TEST_F(PlayFixture, ShapeCheckFollowsTheEngine) {
    EXPECT_TRUE(ShapeCheck::polygon({{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_TRUE(ShapeCheck::polygon({{0, 0}, {0, 1}, {1, 0}}));  // winding does not matter
    // The points are 0.001 m apart, below the distance at which Box2D merges vertices, so fewer
    // than three distinct ones remain.
    EXPECT_FALSE(ShapeCheck::polygon({{0, 0}, {0.001f, 0}, {0, 0.001f}}));  // welded together
    EXPECT_FALSE(ShapeCheck::polygon({{0, 0}, {1, 0}, {NAN, 1}}));
    // A finite number can still be refused for its size alone.
    EXPECT_FALSE(ShapeCheck::polygon({{0, 0}, {1e9f, 0}, {0, 1}}));
    EXPECT_FALSE(ShapeCheck::box(0, 1, {0, 0}));
    EXPECT_FALSE(ShapeCheck::circle(INFINITY, {0, 0}));
    EXPECT_TRUE(ShapeCheck::circle(0.5f, {0, 0}));
}

TEST_F(PlayFixture, PhysicsValuesFromTheDocument) {
    build(bodies(body("t_pol", 100, 100, 40, 20) + body("t_pol", 200, 100, 40, 20, "density=\"0.5\"") +
                 body("t_pol", 300, 100, 40, 20, "density=\"-1\"") +
                 body("t_pol", 400, 100, 40, 20, "l_damp=\"-0.1\" a_damp=\"3\"") +
                 body("t_pol", 500, 100, 40, 20, "l_damp=\"0\" density=\"1\"") +
                 body("t_pol", 600, 100, 40, 20, "l_damp=\"2\" density=\"1\" friction=\"1e30\"")));
    // The second argument of find picks among bodies of the same name, here in document order.
    EXPECT_EQ(find<ClassPol>("t_pol", 0)->body->GetType(), b2_staticBody);  // no density: static
    EXPECT_EQ(find<ClassPol>("t_pol", 1)->body->GetType(), b2_dynamicBody);
    EXPECT_EQ(find<ClassPol>("t_pol", 2)->body->GetType(), b2_dynamicBody);  // -1 keeps the kind's 1
    // A negative damping ends up as 0 and is not passed on to the body.
    EXPECT_EQ(find<ClassPol>("t_pol", 3)->body->GetLinearDamping(), 0);
    EXPECT_EQ(find<ClassPol>("t_pol", 3)->body->GetAngularDamping(), 0);  // multi-shape bodies drop it
    EXPECT_EQ(find<ClassPol>("t_pol", 4)->body->GetLinearDamping(), 0);
    auto last = find<ClassPol>("t_pol", 5);
    EXPECT_EQ(last->body->GetLinearDamping(), 2);
    // The refused friction leaves 0.5 in place, and the damping from the same element still
    // applies.
    EXPECT_FLOAT_EQ(last->body->GetFixtureList()->GetFriction(), 0.5f);  // absurd value refused
    // The unchecked cast holds only while this level is built from t_pol alone. The static piece
    // is a bullet too.
    for (auto& o : ClassBaseLevel::arrGameObjects) EXPECT_TRUE(static_cast<ClassPol*>(o.get())->body->IsBullet());
}

TEST_F(PlayFixture, RotationPositionAndLeavingTheField) {
    build(bodies(body("t_pol", 100, 100, 40, 20, "rotation=\"90\"") + body("t_pol", 3000, 100, 40, 20) +
                                body("t_pol", 3001, 100, 40, 20) + body("t_pol", 100, 510, 40, 20) +
                                body("t_pol", 100, 520, 40, 20)));
    auto turned = find<ClassPol>("t_pol", 0);
    // The document gives degrees and the body keeps radians, while rotation() answers in degrees
    // again.
    EXPECT_NEAR(turned->body->GetAngle(), M_PI / 2, 1e-6);
    EXPECT_NEAR(turned->rotation(), 90, 1e-6);
    // The turn lives in the body's angle, not in the vertices. Had it been applied to both, this
    // width would read 20.
    EXPECT_NEAR(boxOf(turned->body->GetFixtureList()).width, 40, 1e-3);  // shapes made unrotated
    turned->setPosition(100, 50);
    // setPosition takes pixels, so 50 becomes 1.6667 m, and the angle survives the move.
    EXPECT_NEAR(turned->body->GetPosition().y, 50 / 30.0, 1e-6);
    EXPECT_NEAR(turned->body->GetAngle(), M_PI / 2, 1e-6);

    std::vector<std::shared_ptr<ClassPol>> pieces;
    // The pieces are looked up before the step and held by shared pointers, so isLive can still be
    // read from those that end in it.
    for (int i = 1; i <= 4; ++i) pieces.push_back(find<ClassPol>("t_pol", i));
    step();
    EXPECT_TRUE(pieces[0]->isLive);   // x exactly 3000 stays
    EXPECT_FALSE(pieces[1]->isLive);  // beyond ends
    // With a height of 20, the piece at y 510 has its top at 500, and the one at 520 has it at
    // 510, past the limit.
    EXPECT_TRUE(pieces[2]->isLive);   // y - h/2 exactly 500 stays
    EXPECT_FALSE(pieces[3]->isLive);  // static bodies too
}
