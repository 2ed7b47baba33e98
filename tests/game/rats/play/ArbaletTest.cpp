// The crossbow's aim: choice of the crossbow, rotation, impulse, shot and cancel; the preview.
#include <algorithm>
#include <cmath>

#include "RatsPlayFixture.h"
#include "runtime/app/Runtime.h"
#include "src/PlayLevels/rats/ClassControlTrace.h"
#include "src/PlayLevels/rats/ClassSled.h"
#include "src/PlayLevels/rats/cores/ClassCoreStown.h"
#include "src/Tela/ClassControlCores.h"

using ArbaletTest = RatsPlay;

// The plain angle stays within -270 to 0, so straight down is -270 and not 90. The mirrored one is
// 180 minus the plain angle, brought into 0 to 360: for up and to the right, 180 + 45 = 225.
TEST_F(ArbaletTest, RotationFollowsThePointerPlainAndMirrored) {
    load(level(rat(600, 405), "s"));
    auto arb = ClassArbalet::arrArb.at(0);
    const rt::Point o = arb->getPosition();
    struct Case {
        rt::Point d;
        double plain, mirrored;
    } cases[] = {
        {{-100, 0}, -180, 0}, {{0, -100}, -90, 270}, {{100, 0}, 0, 180}, {{100, -100}, -45, 225}, {{0, 100}, -270, 90},
    };
    for (const auto& c : cases) {
        rt::Point p{o.x + c.d.x, o.y + c.d.y};
        EXPECT_NEAR(arb->rotationTo(p), c.plain, 1e-9) << c.d.x << "," << c.d.y;
    }
    // A negative scaleX is what marks a crossbow as mirrored. The same pointer positions are then
    // used again, so the two columns of the table can be compared directly.
    arb->setScaleX(-arb->scaleX());
    for (const auto& c : cases) {
        rt::Point p{o.x + c.d.x, o.y + c.d.y};
        EXPECT_NEAR(arb->rotationTo(p), c.mirrored, 1e-9) << c.d.x << "," << c.d.y;
    }
}

// The length is (100 + 250 * l / 350) / 20, which gives 350 / 20 = 17.5 at 350 px and 1100 / 20 =
// 55 at 1400 px. Just above zero it starts near 5, but at exactly zero the result is 0.
TEST_F(ArbaletTest, ImpulseGrowsWithDistanceWithoutBound) {
    load(level(rat(600, 405), "s"));
    auto arb = ClassArbalet::arrArb.at(0);
    struct Case {
        double l, length;
    } cases[] = {{0, 0}, {1, 5.04}, {350, 17.5}, {700, 30}, {1400, 55}};  // an aim on the start point has no direction
    for (const auto& c : cases) {
        // Both points are set by hand on one horizontal line, so their distance is exactly l and
        // no pointer input is needed.
        arb->startPointBorBomb = {100, 100};
        arb->pointMouse = {100 + c.l, 100};
        rt::Point v = arb->getVecForseForBomb();
        EXPECT_NEAR(std::hypot(v.x, v.y), c.length, 0.05) << c.l;
    }
}

TEST_F(ArbaletTest, NearestCrossbowWinsAndTheFirstOnATie) {
    load(level(R"(<body name="arb" width="70" height="60" x="270" y="380"/>)", "s"));
    ASSERT_EQ(ClassArbalet::arrArb.size(), 2u);
    // At x = 170 both crossbows are equally far and the earlier one in the list is kept. One pixel
    // to the right the second is nearer. The far point at 2000 is out of reach of both and gives
    // null.
    EXPECT_EQ(ClassArbalet::getNeastArbalet({170, 380}), ClassArbalet::arrArb[0]);
    EXPECT_EQ(ClassArbalet::getNeastArbalet({171, 380}), ClassArbalet::arrArb[1]);
    EXPECT_EQ(ClassArbalet::getNeastArbalet({2000, 380}), nullptr);
}

TEST_F(ArbaletTest, ReleaseWithin50PxCancelsAndBeyondShoots) {
    load(level(rat(600, 405), "ss"));
    frames(2);
    auto arb = ClassArbalet::arrArb.at(0);
    auto queue = ClassControlCores::getInstance();
    const rt::Point o = arb->getPosition();
    rt::Runtime& input = game().runtime();

    input.queuePointerDown(o.x + 10, o.y);
    frames(1);
    EXPECT_TRUE(arb->isAim);
    // The front core of the queue is drawn at 1.6 while an aim is held and goes back to 1.3 when
    // the aim is cancelled, as checked after the release.
    EXPECT_DOUBLE_EQ(queue->arrObjectCores.front()->scaleX(), 1.6);
    // A release at 50.9 px still cancels, while the one at 51 px further down shoots. A cancel
    // leaves both cores in the queue.
    input.queuePointerUp(o.x + 50.9, o.y);
    frames(1);
    EXPECT_FALSE(arb->isAim);
    EXPECT_EQ(queue->getCurCountCores(), 2);
    EXPECT_DOUBLE_EQ(queue->arrObjectCores.front()->scaleX(), 1.3);

    // A press far away and a release within the same frame: the shot goes toward the press point.
    const rt::Point m{o.x + 200, o.y - 200};
    input.queuePointerDown(m.x, m.y);
    // This release is just far enough out to count as a shot. It lies level with the crossbow
    // while the press was up and to the right, so the direction check below tells the two points
    // apart.
    input.queuePointerUp(o.x + 51, o.y);
    frames(1);
    EXPECT_EQ(queue->getCurCountCores(), 1);
    ASSERT_TRUE(ClassArbalet::objectBomb);
    auto core = ClassArbalet::objectBomb;
    ASSERT_TRUE(core->body);
    // Toward the press point from the mark, with the power of that distance; the core has flown
    // one step of the world since.
    b2Vec2 v = core->body->GetLinearVelocity();
    // One step of the world has added 9 / 20 = 0.45 to the downward speed. Without taking it off,
    // the launch direction and speed would both be compared wrongly.
    v.y -= 9.0f / 20;
    rt::Point s = arb->startPointBorBomb;
    double dist = std::hypot(m.x - s.x, m.y - s.y);
    EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(m.y - s.y, m.x - s.x), 0.01);
    // The impulse length for this distance is divided by the core's mass of 0.9 to get a speed. At
    // 350 px that would be 17.5 / 0.9, about 19.4.
    EXPECT_NEAR(std::hypot(v.x, v.y), (100 + 250 * dist / 350) / 20 / 0.9, 0.05);
    EXPECT_FALSE(ClassArbalet::isEndCores);
    EXPECT_TRUE(std::find(ClassBaseLevel::arrGameObjects.begin(), ClassBaseLevel::arrGameObjects.end(), core) !=
                ClassBaseLevel::arrGameObjects.end())
        << "the fired core joined the level";

    // This shot spends the second and last core, which is what turns isEndCores on.
    input.queuePointerDown(o.x + 200, o.y);
    input.queuePointerUp(o.x + 200, o.y);
    frames(1);
    EXPECT_TRUE(ClassArbalet::isEndCores);
    input.queuePointerDown(o.x + 200, o.y);
    frames(1);
    EXPECT_FALSE(arb->isAim) << "an empty queue starts no aim";
    input.queuePointerUp(o.x + 200, o.y);
}

TEST_F(ArbaletTest, AFiredCoreSpinsAndQueuesForTheLevel) {
    load(level(rat(600, 405), "s"));
    frames(2);
    auto arb = ClassArbalet::arrArb.at(0);
    const rt::Point o = arb->getPosition();
    // Press and release are called directly and no frame follows. The core is therefore still in
    // the list of new objects, and its spin is exactly the 2 it was given, untouched by any step.
    ClassArbalet::setPress({o.x + 200, o.y - 200});
    arb->release({o.x + 200, o.y - 200});
    auto core = ClassArbalet::objectBomb;
    ASSERT_TRUE(core && core->body);
    EXPECT_FLOAT_EQ(core->body->GetAngularVelocity(), 2);
    EXPECT_EQ(ClassBaseLevel::arrNewObjectGame.back(), core);
    EXPECT_TRUE(ClassArbalet::isEndCores);
}

TEST_F(ArbaletTest, DragTurnsTheCrossbowAndDrawsThePreview) {
    load(level(rat(600, 405), "s"));
    frames(1);
    auto arb = ClassArbalet::arrArb.at(0);
    const rt::Point o = arb->getPosition();
    // The press comes in frame 2 and the release 5 frames later, so the run below ends with the
    // aim still held and the preview still drawn.
    Shot shot{2, {o.x + 5, o.y}, {o.x + 200, o.y - 100}, 5};
    run({shot}, 4);
    EXPECT_TRUE(arb->isAim);
    EXPECT_TRUE(arb->isRotate);
    EXPECT_NEAR(arb->rotation(), arb->rotationTo({o.x + 200, o.y - 100}), 1e-6);
    ASSERT_TRUE(arb->objectTrace);
    EXPECT_TRUE(ClassPlayLevel::spriteForTrassa->visible());
    int shown = 0;
    for (const auto& dot : arb->objectTrace->arrSleds) shown += dot->visible();
    EXPECT_GT(shown, 3);
    EXPECT_LE(shown, 82);
}

// The dots are 10 px apart in x, while each step in y is 0.3 px longer than the one before: 0.3,
// 0.6, 0.9, 1.2. The fifth dot is therefore 3 px below the start.
TEST_F(ArbaletTest, PreviewDotsFollowTheBallisticPath) {
    load(level("", "s", false));
    auto arb = ClassArbalet::arrArb.at(0);
    auto& dots = arb->objectTrace->arrSleds;
    arb->objectTrace->createTrack({9, 0}, {300, 30});
    const double xs[] = {300, 310, 320, 330, 340}, ys[] = {30, 30.3, 30.9, 31.8, 33};
    double alpha = 0.5, fade = 0.005;
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(dots[i]->x(), xs[i], 1e-6);
        EXPECT_NEAR(dots[i]->y(), ys[i], 1e-6);
        fade += 0.006;
        EXPECT_NEAR(dots[i]->alpha(), alpha - fade, 1e-6);
    }
    int visible = 0;
    // The alpha of the dot at index i is 0.489 - 0.006 * i. That is 0.003 at index 81 and below
    // zero at 82, so 82 dots count. Visibility alone would not tell whether a dot can be seen.
    for (const auto& dot : dots) visible += dot->visible() && dot->alpha() > 0;
    EXPECT_EQ(visible, 82) << "dot 83 fades to nothing and ends the walk";
    EXPECT_FALSE(dots[83]->visible());
    arb->objectTrace->clear();
    for (const auto& dot : dots) EXPECT_FALSE(dot->visible());
}

TEST_F(ArbaletTest, PreviewStopsAtTheFirstBody) {
    load(level(R"(<body name="t_pol" width="40" height="200" x="400" y="200"/>)", "s", false));
    auto arb = ClassArbalet::arrArb.at(0);
    auto& dots = arb->objectTrace->arrSleds;
    arb->objectTrace->createTrack({9, 0}, {300, 200});
    // 10 px a dot: the wall's face at x = 380 is met by the segment from dot 9 (380) on.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(dots[i]->visible()) << i;
    bool hiddenAfter = true;
    // Indices 8 and 9 are left unchecked because index 8 lies exactly on the face, at 300 + 8 * 10
    // = 380. The loop ends at 82, where even a free path has faded out.
    for (int i = 10; i < 82; ++i) hiddenAfter = hiddenAfter && !dots[i]->visible();
    EXPECT_TRUE(hiddenAfter);
}
