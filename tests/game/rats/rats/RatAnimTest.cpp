// Animation requests by priority, the trackers every request cancels, death and its fling,
// the escape test and the collision rule.
#include "src/PlayLevels/rats/cores/ClassCoreChees.h"
#include "src/PlayLevels/rats/tela/ClassKnifes.h"
#include "src/PlayLevels/rats/tela/ClassRatCircle.h"
#include "src/Tela/ClassPart.h"
#include "tests/game/rats/rats/RatFixture.h"

TEST(RatRequests, TableOfLabelsAndPriorities) {
    struct Row {
        const char* request;
        const char* label;
        int priority;
    };
    // The labels are compared letter for letter with the frame labels in the art. The numbers
    // decide which request may replace another: a squeal at 50 beats an alert at 10, and death at
    // 100 beats the whole table.
    const Row rows[] = {
        {ClassBaseRat::MORG, "моргание", 1},     {ClassBaseRat::STAT, "статика", 1},
        {ClassBaseRat::HUH, "нюх", 1},           {ClassBaseRat::NASTOROZHENNOST, "настороженность", 10},
        {ClassBaseRat::AROMAT, "запах сыра", 12}, {ClassBaseRat::EAT, "ест", 15},
        {ClassBaseRat::KASHEL, "кашель от дыма", 20}, {ClassBaseRat::CHIH, "чихание", 30},
        {ClassBaseRat::SMEH, "ухмылка", 35},     {ClassBaseRat::VIZG, "визг", 50},
        {ClassBaseRat::SMERT, "смерть", 100},
    };
    for (const Row& r : rows) {
        auto [label, priority] = ClassBaseRat::requestLabel(r.request);
        EXPECT_EQ(label, r.label) << r.request;
        EXPECT_EQ(priority, r.priority) << r.request;
    }
    // The second argument is a suffix on the label, here choosing the second death clip. A request
    // outside the table gives an empty label.
    EXPECT_EQ(ClassBaseRat::requestLabel(ClassBaseRat::SMERT, "2").first, "смерть2");
    EXPECT_EQ(ClassBaseRat::requestLabel("NOPE").first, "");
}

class RatAnim : public RatFixture {};

TEST_F(RatAnim, NewRatGrinsAndEveryLabelExistsInTheArt) {
    // One rat of each body name: the helper's default is "ratrat_run", so the three calls cover
    // three different pieces of art.
    load(rat(300, 400) + rat(400, 400, "ratrat") + rat(500, 400, "ratrat2"));
    ASSERT_EQ(ClassBaseRat::arrRats.size(), 3u);
    for (auto& r : ClassBaseRat::arrRats) {
        EXPECT_EQ(label(*r), "ухмылка") << r->nameMovie;
        EXPECT_TRUE(r->body) << r->nameMovie;
        EXPECT_GT(r->radius, 3) << r->nameMovie;
        auto arrow = r->movie->getChildByName("arrow");
        ASSERT_TRUE(arrow);
        EXPECT_FALSE(arrow->visible());
        for (const char* n : {"z1", "z2", "n1", "n2"}) EXPECT_TRUE(r->movie->getChildByName(n)) << n;
        std::set<std::string> labels;
        for (const auto& l : r->movie->currentLabels()) labels.insert(l.name);
        for (const char* l : {"моргание", "статика", "нюх", "настороженность", "запах сыра", "ест", "кашель от дыма",
                              "чихание", "ухмылка", "визг", "смерть", "смерть2", "startKash", "k1", "k2", "a1", "a2",
                              "n1", "n2", "startChih", "u1", "v1", "s1", "ch1", "s1_2"})
            EXPECT_TRUE(labels.count(l)) << r->nameMovie << " lacks " << l;
    }
}

TEST_F(RatAnim, LooksAlternateBetweenConsecutiveRats) {
    load(rat(300, 400) + rat(400, 400));
    auto look = [](const ClassBaseRat& r) {
        auto body = std::dynamic_pointer_cast<ClassPart>(r.movie->getChildByName("body"));
        // The -1 makes a missing body part fail the comparison instead of crashing on a null
        // pointer.
        return body ? body->currentFrame() : -1;
    };
    EXPECT_EQ(look(*rat(0)), 2);
    EXPECT_EQ(look(*rat(1)), 1);
}

TEST_F(RatAnim, HigherPriorityWinsAndEveryRequestCancelsTheTrackers) {
    load(rat(300, 400));
    frames(5);
    auto r = rat(0);
    // Cleared by hand so that whatever the rat played in its first frames cannot outrank the
    // request under test.
    r->priotity = 0;
    r->playAnim(ClassBaseRat::VIZG);
    EXPECT_EQ(label(*r), "визг");
    EXPECT_EQ(r->priotity, 50);
    r->playNastorozhen();  // loses on priority, but the tracker starts after the request
    EXPECT_TRUE(r->isNastorozh);
    EXPECT_EQ(label(*r), "визг");
    r->playAnim(ClassBaseRat::MORG);  // loses too, and still cancels the alert
    EXPECT_FALSE(r->isNastorozh);
    EXPECT_EQ(label(*r), "визг");
    // An unknown request leaves the squeal's 50 in place.
    r->playAnim("UNKNOWN");
    EXPECT_EQ(r->priotity, 50);
    // A playing clip keeps its priority only until the rat's next update.
    frames(1);
    EXPECT_EQ(r->priotity, 0);
    // With the priority back at 0, a cough at 20 can replace the squeal that it would have lost to
    // a frame earlier.
    r->playAnim(ClassBaseRat::KASHEL);
    EXPECT_EQ(label(*r), "кашель от дыма");
}

TEST_F(RatAnim, AlertEndsWhenTheFiredCoreIsGone) {
    load(rat(300, 400));
    frames(5);
    auto r = rat(0);
    auto core = ClassBaseGameObject::create<ClassBaseBomb>("t_stone");
    // The alert follows this static pointer, so it has to be set before playNastorozhen() and
    // cleared before the test ends, or the next test would start with a fired core.
    ClassArbalet::objectBomb = core;
    r->priotity = 0;
    r->playNastorozhen();
    EXPECT_EQ(label(*r), "настороженность");
    frames(3);
    EXPECT_TRUE(r->isNastorozh);
    // Marks the core as gone without destroying it, so the alert has to notice the flag while the
    // pointer is still set.
    core->isLive = false;
    frames(1);
    EXPECT_FALSE(r->isNastorozh);
    EXPECT_EQ(label(*r), "n2");
    EXPECT_EQ(r->priotity, 0);
    ClassArbalet::objectBomb.reset();
    core->destroy();
}

TEST_F(RatAnim, DeathFlingsAlternatelyLeftThenRightAndPassesThroughTheFloor) {
    load(rat(300, 400) + rat(450, 400));
    frames(10);
    auto a = rat(0), b = rat(1);
    a->setDie();
    ASSERT_TRUE(a->body);
    // Read straight after setDie(), before a physics step can let gravity or contacts change the
    // fling. The side depends on the order of deaths: the first goes left, the second right.
    EXPECT_LT(a->body->GetLinearVelocity().x, 0);
    EXPECT_LT(a->body->GetLinearVelocity().y, 0);  // upward
    EXPECT_TRUE(a->isWaitDie);
    b->setDie();
    EXPECT_GT(b->body->GetLinearVelocity().x, 0);
    EXPECT_FLOAT_EQ(b->body->GetAngularVelocity(), 3);
    frames(1);
    EXPECT_EQ(label(*a), "смерть");
    // Null will do as the other object because a dead rat refuses every contact.
    EXPECT_FALSE(a->shouldCollide(nullptr));
    // On the 11th frame after death the rat is drawn above everything.
    frames(10);
    EXPECT_EQ(a->parent(), ClassLayers::spriteForShowCores.get());
    // It falls through the floor and leaves the field.
    for (int i = 0; i < 200 && !ClassBaseRat::arrRats.empty(); ++i) frames(1);
    // The loop above gives up after 200 frames, so a rat that stays on the field fails here
    // instead of hanging the test.
    EXPECT_TRUE(ClassBaseRat::arrRats.empty());
}

TEST_F(RatAnim, ARatOutOfTheFieldEscapesAndLoses) {
    // The floor ends at x = 345 + 350 = 695, so the second rat starts beyond it. One escaped rat
    // loses the level even though the other is still on the field.
    load(rat(300, 400) + rat(745, 300));
    frames(1);
    EXPECT_FALSE(rat(0)->isOutOfScreen);
    EXPECT_TRUE(rat(1)->isOutOfScreen);
    EXPECT_EQ(verdict(), ClassPlayLevel::LEVEL_LOSE);
}

TEST_F(RatAnim, ARatABombHoldsDoesNotEscape) {
    load(rat(300, 400) + rat(500, 300));
    rat(1)->setBombJoint();
    // Box2D works in metres at 30 pixels each, so this is (750, 300), further out than the rat
    // that escapes in the test above. The joint flag must be set first, since the next frame runs
    // the escape test.
    rat(1)->body->SetTransform(b2Vec2(25, 10), 0);
    frames(1);
    EXPECT_FALSE(rat(1)->isOutOfScreen);
    EXPECT_EQ(verdict(), "");
}

TEST_F(RatAnim, CollisionRule) {
    load(rat(300, 400) + body("t_knife", 500, 380, 40, 10) + body("t_metal", 600, 380, 40, 10, "density=\"1\""));
    frames(1);
    auto r = rat(0);
    auto knife = ClassKnifes::arrKnifes.at(0);
    std::shared_ptr<ClassBaseBody> metal;
    // The list holds the level's other bodies too, so the board is picked by name and not by
    // index.
    for (auto& o : ClassBaseBody::arrObject)
        if (o->nameMovie == "t_metal") metal = o;
    ASSERT_TRUE(metal);
    auto core = ClassBaseGameObject::create<ClassBaseBomb>("t_stone");
    EXPECT_FALSE(r->shouldCollide(knife.get()));
    EXPECT_TRUE(r->shouldCollide(metal.get()));
    EXPECT_TRUE(r->shouldCollide(core.get()));
    // Pain changes the answer for cores only; the board must go on stopping the rat, as the last
    // check shows.
    r->setEffectFromKapkan();  // pain: cores pass through
    EXPECT_FALSE(r->shouldCollide(core.get()));
    EXPECT_TRUE(r->shouldCollide(metal.get()));
    core->destroy();
}

TEST_F(RatAnim, KindsByBodyName) {
    load(rat(300, 400, "ratrat_run") + rat(400, 400, "ratrat") + rat(500, 400, "ratrat2"));
    // The names mislead: "ratrat_run" builds a ClassRatCircle, which is free to roll, while plain
    // "ratrat" builds the ClassRatRun, whose rotation is fixed.
    EXPECT_TRUE(std::dynamic_pointer_cast<ClassRatCircle>(rat(0)));
    EXPECT_FALSE(std::dynamic_pointer_cast<ClassRatCircle>(rat(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<ClassRatRun>(rat(1)));
    EXPECT_FALSE(std::dynamic_pointer_cast<ClassRatCircle>(rat(2)));
    EXPECT_TRUE(rat(1)->body->IsFixedRotation());
    EXPECT_FALSE(rat(0)->body->IsFixedRotation());
}

TEST_F(RatAnim, GrinLoopPlaysFourTimesThenStops) {
    load(rat(300, 400));
    auto r = rat(0);
    ASSERT_EQ(r->movie->currentFrame(), 40);
    int advances = 0;
    // The limit of 400 is well above the expected 39 + 114 + 9 = 162 advances, so a grin that
    // loops forever ends in a failed count.
    while (r->movie->isPlaying() && advances < 400) {
        frames(1);
        ++advances;
    }
    // 40 to 79, three jumps back to "u1" (41) and the last pass to 79, then on to the stop at 88.
    EXPECT_EQ(advances, 39 + 3 * 38 + 9);
    EXPECT_EQ(r->movie->currentFrame(), 88);
}

TEST_F(RatAnim, NoRatIsAlertedByACheeseShot) {
    load(rat(300, 400));
    frames(3);
    auto cheese = ClassBaseGameObject::create<ClassCoreChees>();
    ClassArbalet::objectBomb = cheese;
    rat(0)->playNastorozhen();
    // The tracker is the thing to check, not the label: an alert that loses on priority still sets
    // isNastorozh, so only a refusal leaves it false.
    EXPECT_FALSE(rat(0)->isNastorozh);
    ClassArbalet::objectBomb.reset();
    cheese->destroy();
}

TEST_F(RatAnim, UprightTurnStepsSevenDegreesAndSnapsWithinFourteen) {
    load(rat(300, 400, "ratrat"));
    frames(3);
    // The cast is valid only because the rat is loaded as "ratrat"; the helper's default name
    // would build another class.
    auto& r = static_cast<ClassRatRun&>(*rat(0));
    struct Case {
        double lean, after;
    };
    // A lean of 30 steps to 23 and one of 15 to 8, but 14 is already inside the snap range and
    // goes straight to 0, not to 7. Negative leans mirror this.
    for (Case c : {Case{30, 23}, Case{-30, -23}, Case{14, 0}, Case{-14, 0}, Case{15, 8}, Case{0, 0}}) {
        // The body takes radians and the drawn rat degrees, and both are set so that they agree
        // before the turn.
        r.body->SetTransform(r.body->GetPosition(), float(c.lean * M_PI / 180));
        r.setRotation(c.lean);
        // The return value is the lean before the step, so 30 comes back while the body is already
        // at 23.
        EXPECT_EQ(r.turnUpright(), int(c.lean)) << c.lean;
        EXPECT_NEAR(r.body->GetAngle() * 180 / M_PI, c.after, 1e-3) << c.lean;
    }
}
