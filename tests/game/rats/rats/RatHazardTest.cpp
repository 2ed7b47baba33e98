// What kills a rat: gas smoke (cough, then death), knives, fire, traps, infection, a hard hit from
// above; and what shelters it or leaves it alive.
#include "src/PlayLevels/rats/ClassArbalet.h"
#include "src/PlayLevels/rats/cores/ClassCoreChees.h"
#include "src/PlayLevels/rats/tela/ClassFire.h"
#include "src/PlayLevels/rats/tela/ClassStakan.h"
#include "tests/game/rats/rats/RatFixture.h"

class RatHazard : public RatFixture {
protected:
    // One rat standing on the floor, settled.
    std::shared_ptr<ClassBaseRat> standingRat(const std::string& more = "") {
        load(rat(300, 405) + more);
        frames(20);
        auto r = rat(0);
        EXPECT_TRUE(r);
        return r;
    }
};

TEST_F(RatHazard, SmokeReachesThirtyNinePixelsButNotForty) {
    auto r = standingRat();
    auto p = puffAt(r->x() + 40, r->y());
    EXPECT_FALSE(r->getIsInSmoke());
    p->setPosition(r->x() + 39.5, r->y());
    EXPECT_TRUE(r->getIsInSmoke());
    EXPECT_EQ(r->timeInSmoke, 1);
    p->isNoAction = true;  // neutralised by a stop-smoke zone
    EXPECT_FALSE(r->getIsInSmoke());
}

TEST_F(RatHazard, JarSheltersFromSmoke) {
    auto r = standingRat(body("t_stak", 300, 395, 60, 60));
    ASSERT_FALSE(ClassStakan::arrStakan.empty());
    EXPECT_TRUE(r->isProtectedByJar());
    puffAt(r->x(), r->y());
    EXPECT_FALSE(r->getIsInSmoke());
}

TEST_F(RatHazard, CoughOnSixteenthUpdateInSmokeSpreadOverTwoCloudsAndDeathAfterNinety) {
    auto r = standingRat();
    auto first = puffAt(r->x(), r->y());
    frames(10);
    EXPECT_EQ(r->timeInSmoke, 10);
    removePuff(first);
    frames(5);
    EXPECT_EQ(r->timeInSmoke, 10);
    puffAt(r->x() + 20, r->y());
    frames(5);
    EXPECT_EQ(r->timeInSmoke, 15);
    EXPECT_FALSE(r->isKashel);
    frames(1);
    EXPECT_TRUE(r->isKashel);
    EXPECT_EQ(label(*r), "кашель от дыма");
    while (!r->isDie && r->timeInSmoke < 200) {
        EXPECT_LE(r->timeInSmoke, 92);
        frames(1);
    }
    EXPECT_TRUE(r->isDie);
    // The cough's loop check counts extra updates in smoke; death comes on the first update past 90.
    EXPECT_GE(r->timeInSmoke, 91);
}

TEST_F(RatHazard, KnivesKillOnTheSixteenthUpdate) {
    load(rat(300, 405) + body("t_knife", 300, 405, 60, 40));
    auto r = rat(0);
    // Frame 1 runs four updates.
    frames(1);
    int updates = 4;
    EXPECT_TRUE(r->isAnimBol);
    EXPECT_TRUE(r->isWaitDie);
    EXPECT_EQ(r->timerBol, 45 - 3 * updates);
    while (!r->isDie && updates < 40) {
        frames(1);
        ++updates;
    }
    EXPECT_EQ(updates, 16);
}

TEST_F(RatHazard, FireKillsInTheFortySixthUpdateInIt) {
    // A fire taller than the rat's hops, so that every update finds it in the flames.
    load(rat(300, 405) + body("t_fire", 300, 430, 80, 160));
    ASSERT_FALSE(ClassFire::arrFire.empty()) << "no fire art";
    auto r = rat(0);
    frames(1);  // four updates
    int updates = 4;
    EXPECT_EQ(r->timerBol, 45 - updates);
    while (!r->isDie && updates < 100) {
        EXPECT_EQ(r->timerBol, 45 - updates) << "burnt in every update";
        frames(1);
        ++updates;
    }
    EXPECT_EQ(updates, 46);
}

TEST_F(RatHazard, PainOutOfTheFireEndsInDeathAfterNinetyUpdatesAtRest) {
    // No core: once everything is still, only a rat waiting to die keeps the level from being lost.
    playDocument(level(rat(300, 405) + body("t_fire", 300, 405, 40, 40), ""));
    frames(20);
    auto r = rat(0);
    ASSERT_FALSE(ClassFire::arrFire.empty()) << "no fire art";
    ASSERT_TRUE(r->isAnimBol);
    // The last update in the fire counts as one at rest when the rat stood still in it.
    int atRest = r->speedBody < 0.2 ? 1 : 0;
    int burnt = r->timerBol;
    r->body->SetTransform(b2Vec2(500 / 30.0f, r->body->GetPosition().y), 0);
    while (!r->isDie && frameNumber() < 600) {
        EXPECT_EQ(verdict(), "") << "not lost while the rat is in pain";
        EXPECT_TRUE(r->isAnimBol);
        EXPECT_TRUE(ClassBaseRat::getIsWaitDie());
        frames(1);
        if (r->speedBody < 0.2) ++atRest;
    }
    ASSERT_TRUE(r->isDie) << "pain out of the fire never ended";
    EXPECT_EQ(atRest, 91) << "it dies in the update after its 90th at rest";
    EXPECT_EQ(r->timerBol, burnt) << "nothing hurt it any more";
    EXPECT_TRUE(level().isStopAllLong) << "the level stood still long enough to be lost";
    EXPECT_EQ(verdict(), ClassPlayLevel::LEVEL_WIN);
}

TEST_F(RatHazard, PainFromATrapThatLetGoEndsInDeathAfterNinetyUpdatesAtRest) {
    auto r = standingRat();
    // A jaw's spikes touched it three times, then let go.
    for (int i = 0; i < 3; ++i) r->setEffectFromKapkan();
    ASSERT_TRUE(r->isAnimBol);
    frames(90);
    EXPECT_FALSE(r->isDie);
    EXPECT_TRUE(ClassBaseRat::getIsWaitDie());
    frames(1);
    EXPECT_TRUE(r->isDie);
    EXPECT_EQ(r->timerBol, 42);
}

TEST_F(RatHazard, ACoughCutShortByTheAlertLetsGoOnceOutOfTheSmoke) {
    playDocument(level(rat(300, 405), "s"));
    frames(20);
    auto r = rat(0);
    auto puff = puffAt(r->x(), r->y());
    while (!r->isWaitDie && r->timeInSmoke < 80) frames(1);
    ASSERT_TRUE(r->isWaitDie) << "the cough never held the rat";
    ASSERT_TRUE(r->isKashel);
    // A shot far from the rat; while the crossbow aims the rat leaves the smoke (the puff goes), and
    // the alert after the shot cuts the cough short before it reaches its end.
    auto& arb = *ClassArbalet::arrArb.at(0);
    auto shots = shotAt(arb, {600, 420});
    shots[0].frame = frameNumber() + 1;
    replay().setShots(shots);
    frames(1);
    ASSERT_TRUE(arb.isAim);
    removePuff(puff);
    bool coughing = false;
    while (!ClassArbalet::objectBomb && frameNumber() < 200) {
        coughing = r->isKashel;
        frames(1);
    }
    ASSERT_TRUE(ClassArbalet::objectBomb);
    ASSERT_TRUE(coughing) << "the cough ended by itself before the shot";
    EXPECT_TRUE(r->isNastorozh);
    EXPECT_FALSE(r->isKashel);
    EXPECT_FALSE(r->isWaitDie) << "out of the smoke, the cut cough lets go";
    EXPECT_FALSE(r->isDie);
    // The stone fades, everything stands still, and the living, calm rat loses the level.
    EXPECT_EQ(run({}, 600), ClassPlayLevel::LEVEL_LOSE) << replay().summary();
    EXPECT_FALSE(r->isDie);
}

TEST_F(RatHazard, TrapPainKillsOnTheFortySixthCall) {
    auto r = standingRat();
    for (int i = 1; i <= 45; ++i) r->setEffectFromKapkan();
    EXPECT_FALSE(r->isDie);
    r->setEffectFromKapkan();
    EXPECT_TRUE(r->isDie);
}

TEST_F(RatHazard, InfectionShowsAfterThirtyOneFramesSpreadsAndKillsAfterTwoHundredOne) {
    load(rat(300, 405) + rat(318, 405) + rat(600, 405));
    frames(20);
    auto a = rat(0), b = rat(1), far = rat(2);
    a->setZaraza();
    EXPECT_TRUE(a->isWaitDie);
    frames(30);
    EXPECT_FALSE(a->objectArea);
    frames(1);
    ASSERT_TRUE(a->objectArea);
    EXPECT_TRUE(a->isZaraza);
    EXPECT_EQ(a->objectArea->parent(), a.get());
    frames(2);
    EXPECT_TRUE(b->isWaitDie) << "a near rat catches it";
    EXPECT_FALSE(far->isWaitDie);
    // Sneezes at 50, 100 and 150 frames of infection.
    frames(47);
    EXPECT_NE(label(*a), "чихание");
    frames(1);
    EXPECT_EQ(label(*a), "чихание");
    frames(150);
    EXPECT_FALSE(a->isDie);
    frames(1);
    EXPECT_TRUE(a->isDie);
    EXPECT_FALSE(a->objectArea);
}

TEST_F(RatHazard, BoardOnTheHeadKillsAfterTwoFramesOfSquealButABlowFromBelowDoesNot) {
    load(rat(300, 405) + body("t_metal", 300, 100, 120, 30, "density=\"8\"") +
         body("t_metal", 500, 400, 80, 30) + rat(500, 150));
    auto hit = rat(0), dropped = rat(1);
    int squealFrame = -1;
    for (int i = 0; i < 60 && !hit->isDie; ++i) {
        frames(1);
        if (squealFrame < 0 && hit->isBreak) squealFrame = frameNumber();
    }
    ASSERT_GT(squealFrame, 0) << "the falling block did not break the rat";
    EXPECT_TRUE(hit->isDie);
    EXPECT_EQ(frameNumber() - squealFrame, 2);
    frames(1);
    EXPECT_EQ(label(*hit), "смерть2");
    // The rat dropped onto the static block lands hard, from below: it lives.
    frames(30);
    EXPECT_FALSE(dropped->isDie);
    EXPECT_FALSE(dropped->isBreak);
}

TEST_F(RatHazard, CheeseSmellStopsTheRatThenItHopsTowardTheCheese) {
    auto r = standingRat();
    auto cheese = ClassBaseGameObject::create<ClassCoreChees>();
    cheese->setPosition(r->x() + 150, r->y());
    auto smell = ClassBaseGameObject::create<ClassAromat>();
    smell->objChees = cheese;
    smell->setPosition(r->x(), r->y());
    double x0 = r->x();
    frames(1);
    EXPECT_TRUE(r->isAromat);
    EXPECT_TRUE(static_cast<ClassRatRun&>(*r).isStartJump);
    EXPECT_EQ(r->objectChees, cheese);
    EXPECT_EQ(static_cast<ClassRatRun&>(*r).xCoursJump, 1);
    frames(20);
    EXPECT_GT(r->x(), x0 + 5) << "the rat hopped toward the cheese";
    // No alert while following a smell.
    r->playNastorozhen();
    EXPECT_FALSE(r->isNastorozh);
    smell->destroy();
    cheese->destroy();
}
