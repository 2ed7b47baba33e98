// The five cores in play: each fired by the crossbow through the pointer.
#include "RatsPlayFixture.h"
#include "src/PlayLevels/rats/cores/ClassCoreBomb.h"
#include "src/PlayLevels/rats/cores/ClassCoreChees.h"
#include "src/PlayLevels/rats/cores/ClassCoreStown.h"
#include "src/PlayLevels/rats/cores/ClassCoreZaraza.h"
#include "src/PlayLevels/rats/cores/ClassStrikeCore.h"
#include "src/Tela/ClassControlCores.h"

using CoresTest = RatsPlay;

namespace {
// Gives the crossbow's latest core as the kind asked for, or null if nothing was fired or the core
// is of another kind. Asserting the result therefore also checks which core left the queue.
template <class T>
std::shared_ptr<T> fired() {
    return std::dynamic_pointer_cast<T>(ClassArbalet::objectBomb);
}
}  // namespace

// The queue holds one core of each kind and all must weigh the same. The other tests rely on this,
// since shotAt works out an aim without being told the kind of core.
TEST_F(CoresTest, EveryCoreHasTheFixedMassOnceFired) {
    load(level(rat(600, 405), "sbgcz"));
    frames(1);
    auto arb = ClassArbalet::arrArb.at(0);
    const rt::Point o = arb->getPosition();
    for (int i = 0; i < 5; ++i) {
        ClassArbalet::setPress({o.x + 100, o.y - 300});
        // Firing without running frames between the shots gives no core time to land, fade or
        // burst before the registry is counted.
        arb->release({o.x + 100, o.y - 300});
        ASSERT_TRUE(ClassArbalet::objectBomb && ClassArbalet::objectBomb->body) << i;
        EXPECT_FLOAT_EQ(ClassArbalet::objectBomb->body->GetMass(), 0.9f);
        EXPECT_FLOAT_EQ(ClassArbalet::objectBomb->body->GetInertia(), 0.013f);
    }
    EXPECT_EQ(ClassBaseBomb::arrCores.size(), 5u) << "fired cores stay registered until they leave";
}

TEST_F(CoresTest, StoneFadesAwayAfterItsFirstContact) {
    auto& l = load(level(rat(600, 405), "ss"));
    auto arb = ClassArbalet::arrArb.at(0);
    // A second stone stays in the queue, so the level cannot be lost by stillness while the first
    // one fades.
    std::vector<Shot> shots = shotAt(*arb, {300, 420});
    run(shots, 8);
    auto stone = fired<ClassCoreStown>();
    ASSERT_TRUE(stone);
    int framesToContact = 0;
    // The wait ends on the frame of the first contact, so the 50 frames that follow are counted
    // from there. The fade must then be over within 25 more.
    while (!stone->isWasContact && framesToContact < 200) {
        frames(1);
        ++framesToContact;
    }
    ASSERT_TRUE(stone->isWasContact);
    frames(50);
    EXPECT_GT(stone->alpha(), 0.9) << "the fade starts in the 51st update";
    frames(25);
    EXPECT_FALSE(stone->isLive);
    (void)l;
}

TEST_F(CoresTest, StickyBombSticksToARatAndItsBlastKillsIt) {
    load(level(rat(500, 405), "b"));
    auto arb = ClassArbalet::arrArb.at(0);
    std::string result = run(shotAt(*arb, {500, 400}), 400);
    auto bomb = fired<ClassCoreBomb>();
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(bomb->isBlast);
    ASSERT_FALSE(bomb->arrContactObject.empty());
    // The contact list holds weak pointers, so the first entry has to be locked before its kind
    // can be checked. A rat already freed would give null and fail here.
    EXPECT_TRUE(std::dynamic_pointer_cast<ClassBaseRat>(bomb->arrContactObject.front().lock()));
    EXPECT_EQ(result, ClassPlayLevel::LEVEL_WIN);
}

TEST_F(CoresTest, StickyBombWithoutContactNeverBlows) {
    load(level(rat(500, 405), "bs", false));
    auto arb = ClassArbalet::arrArb.at(0);
    const rt::Point o = arb->getPosition();
    // The shot goes up and to the right in a level built without a floor, so in 60 frames the bomb
    // meets nothing that could start its blast.
    run({Shot{2, {o.x + 5, o.y}, {o.x + 300, o.y - 300}, 3}}, 60);
    auto bomb = fired<ClassCoreBomb>();
    ASSERT_TRUE(bomb);
    EXPECT_FALSE(bomb->isContactWas);
    EXPECT_FALSE(bomb->isBlast);
}

TEST_F(CoresTest, GasCanisterPuffsOnlyAtRestAndDiesWithTheVerdict) {
    auto& l = load(level(rat(600, 405), "gs"));
    auto arb = ClassArbalet::arrArb.at(0);
    // Only 8 frames are run, so the canister is still flying at the first smoke check. The 60
    // frames after that let it land and come to rest.
    run(shotAt(*arb, {330, 415}), 8);
    auto gaz = fired<ClassCoreGaz>();
    ASSERT_TRUE(gaz);
    EXPECT_TRUE(ClassNewSmoke::arrSmoke.empty()) << "no puff in flight";
    frames(60);
    EXPECT_TRUE(gaz->isShipStart);
    EXPECT_FALSE(ClassNewSmoke::arrSmoke.empty());
    // The verdict is set by hand while the canister is smoking, to show that the verdict itself
    // stops the smoke.
    l.setLose();
    EXPECT_FALSE(gaz->isShowSmoke);
}

TEST_F(CoresTest, GasSmokeMakesANearbyRatCoughAndDie) {
    load(level(rat(300, 405), "g"));
    auto arb = ClassArbalet::arrArb.at(0);
    // The canister is aimed 30 px short of the rat at x = 300, so the win has to come from the
    // smoke and not from a hit. Coughing to death takes time, hence the long limit.
    EXPECT_EQ(run(shotAt(*arb, {270, 415}), 1500), ClassPlayLevel::LEVEL_WIN);
}

TEST_F(CoresTest, InfectionVialHitsARatInfectsItAndBursts) {
    load(level(rat(450, 405), "z"));
    auto arb = ClassArbalet::arrArb.at(0);
    run(shotAt(*arb, {450, 400}), 30);
    auto vial = fired<ClassCoreZaraza>();
    ASSERT_TRUE(vial);
    int n = 0;
    while (!ClassBaseRat::arrRats.front()->isZaraza && n++ < 100) frames(1);
    EXPECT_TRUE(ClassBaseRat::arrRats.front()->isZaraza);
    // Either a removed body or a disabled one is accepted.
    EXPECT_FALSE(vial->body && vial->body->IsEnabled()) << "the vial leaves the simulation at its first contact";
    EXPECT_EQ(run({}, 2000), ClassPlayLevel::LEVEL_WIN);
}

TEST_F(CoresTest, CheeseThatHitsARatIsEatenAtOnce) {
    load(level(rat(450, 405), "c"));
    auto arb = ClassArbalet::arrArb.at(0);
    // The cheese is aimed straight at the rat. Eaten on the hit, it must never reach the stage
    // where it gives off a smell.
    run(shotAt(*arb, {450, 400}), 200);
    auto cheese = fired<ClassCoreChees>();
    ASSERT_TRUE(cheese);
    EXPECT_TRUE(cheese->isContactRats);
    EXPECT_FALSE(cheese->isCanSmoke);
    EXPECT_FALSE(cheese->isLive);
}

TEST_F(CoresTest, LandedCheeseSmellsAfterItsWaitAndLuresARat) {
    load(level(rat(560, 405), "c"));
    auto arb = ClassArbalet::arrArb.at(0);
    // The cheese is aimed 160 px away from the rat, so it can be eaten only if the smell draws the
    // rat to it.
    run(shotAt(*arb, {400, 415}), 8);
    auto cheese = fired<ClassCoreChees>();
    ASSERT_TRUE(cheese);
    int n = 0;
    while (!cheese->isContact && n++ < 200) frames(1);
    ASSERT_TRUE(cheese->isContact) << "landed";
    frames(14);
    EXPECT_FALSE(cheese->isCanSmoke) << "no smell before the 16th frame after landing";
    frames(10);
    EXPECT_TRUE(cheese->isCanSmoke);
    frames(4);
    EXPECT_FALSE(ClassAromat::arrAromat.empty());
    std::weak_ptr<ClassCoreChees> weak = cheese;
    // The test gives up its own reference before the long run. The lock afterwards succeeds only
    // if the game itself still holds the cheese.
    cheese.reset();
    EXPECT_EQ(run({}, 1500), ClassPlayLevel::LEVEL_LOSE) << "a fed rat still stands";
    auto gone = weak.lock();
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->isContactRats) << "the lured rat reached the cheese and ate it";
}

TEST_F(CoresTest, AStoneThatHitsARatDoesNotKillIt) {
    load(level(rat(450, 405), "ss"));
    auto arb = ClassArbalet::arrArb.at(0);
    // The spare stone keeps the stillness loss from ending the level, so an empty verdict here
    // means that the hit did not kill the rat.
    run(shotAt(*arb, {450, 400}), 120);
    EXPECT_TRUE(verdict().empty());
    EXPECT_FALSE(ClassBaseRat::arrRats.front()->isDie);
}

TEST_F(CoresTest, SpendingEveryCoreWithRatsAliveLosesAfterTheStillnessCount) {
    auto& l = load(level(rat(600, 405), "s"));
    auto arb = ClassArbalet::arrArb.at(0);
    run(shotAt(*arb, {300, 420}), 10);
    ASSERT_TRUE(ClassArbalet::isEndCores);
    // The stone rests, fades 51 updates after its first contact and leaves; then 51 quiet passes.
    int lostAt = 0;
    while (verdict().empty() && lostAt < 400) {
        // Checked on every frame of the wait: the loss must not become due while any core is still
        // registered, even one that is only fading.
        EXPECT_FALSE(l.isLoseByStillness() && !ClassBaseBomb::arrCores.empty());
        frames(1);
        ++lostAt;
    }
    EXPECT_EQ(verdict(), ClassPlayLevel::LEVEL_LOSE);
    EXPECT_TRUE(ClassBaseBomb::arrCores.empty());
}

TEST_F(CoresTest, ARollBodyIsTheOlderHeavyBall) {
    load(level(rat(600, 405) + R"(<body name="roll" width="24" height="24" x="300" y="300" density="6" friction="0.3"/>)", "s"));
    std::shared_ptr<ClassStrikeCore> ball;
    for (const auto& o : ClassBaseLevel::arrGameObjects)
        if (auto b = std::dynamic_pointer_cast<ClassStrikeCore>(o)) ball = b;
    ASSERT_TRUE(ball && ball->body);
    EXPECT_EQ(ball->body->GetType(), b2_dynamicBody);
    frames(30);
    EXPECT_TRUE(ball->isFirstContact) << "it fell onto the floor";
    // The single entry is the stone waiting in the queue. If the ball were registered as well, it
    // would hold off the stillness loss for as long as it existed.
    EXPECT_TRUE(ClassBaseBomb::arrCores.size() == 1) << "it is not one of the level's cores";
}
