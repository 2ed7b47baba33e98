// Gas, infection and aroma puffs: their lives, drift selectors and the stop-smoke zones.
#include "RatsPlayFixture.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/rats/cores/ClassCoreChees.h"

using PuffsTest = RatsPlay;

namespace {
template <class Puff>
std::shared_ptr<Puff> puffAt(double x, double y) {
    // Only places the puff on the smoke layer. The caller still has to run initSmoke or initAromat
    // on it before stepping it, and to destroy it at the end.
    auto puff = ClassBaseGameObject::create<Puff>();
    ClassLayers::spriteSmoke->addChild(puff);
    puff->setPosition(x, y);
    return puff;
}
// Steps the puff by hand, with no game frames run, and counts updates until isLive drops. The cap
// of 1000 turns a puff that never dies into a failed number instead of a hang.
int lifeOf(ClassBaseGameObject& puff) {
    int updates = 0;
    while (puff.isLive && updates < 1000) {
        puff.update();
        ++updates;
    }
    return updates;
}
}  // namespace

TEST_F(PuffsTest, GasPuffLivesSixtyUpdatesAndAnInfectionPuffTwentySeven) {
    load(level("", "s"));
    auto emitter = ClassBaseGameObject::create<ClassBaseGameObject>("");
    emitter->setPosition(100, 300);
    auto gas = puffAt<ClassNewSmoke>(100, 300);
    gas->initSmoke(emitter, 1);
    auto infection = puffAt<ClassSmokeZaraza>(100, 300);
    infection->initSmoke(emitter, 4, false, 2);
    EXPECT_EQ(ClassNewSmoke::arrSmoke.size(), 2u) << "an infection puff is a gas puff too";
    EXPECT_EQ(ClassSmokeZaraza::arrSmZar.size(), 1u);
    int gasLife = lifeOf(*gas);
    // A life shorter than 60 is accepted only when isWasUm is set; the next check keeps 60 as the
    // upper limit either way.
    EXPECT_TRUE(gas->isWasUm || gasLife == 60) << gasLife;
    EXPECT_LE(gasLife, 60);
    EXPECT_EQ(lifeOf(*infection), 27);
    EXPECT_DOUBLE_EQ(infection->getPosition().x, 100) << "an infection puff stays where it was made";
    // The casts give the braced list one element type, which the range loop needs. Both static
    // lists must be empty after destroy().
    for (auto p : {std::static_pointer_cast<ClassBaseGameObject>(gas), std::static_pointer_cast<ClassBaseGameObject>(infection)}) p->destroy();
    EXPECT_TRUE(ClassNewSmoke::arrSmoke.empty());
    EXPECT_TRUE(ClassSmokeZaraza::arrSmZar.empty());
}

TEST_F(PuffsTest, DriftSelectorsCycleAcrossPuffs) {
    load(level("", "s"));
    auto emitter = ClassBaseGameObject::create<ClassBaseGameObject>("");
    // The selector is static and carries over from puff to puff, so it is set here to make the
    // sequence start at a known place. Three drifts take turns: 0, 2, -2, and the fourth puff is
    // back at 0.
    ClassNewSmoke::coursX = 0;
    std::vector<double> drifts;
    std::vector<std::shared_ptr<ClassNewSmoke>> puffs;
    for (int i = 0; i < 4; ++i) {
        puffs.push_back(puffAt<ClassNewSmoke>(100, 100));
        puffs.back()->initSmoke(emitter, 1);
        drifts.push_back(puffs.back()->dobX);
    }
    EXPECT_EQ(drifts, (std::vector<double>{0, 2, -2, 0}));
    // Aroma has its own selector with two states: starting from 1, the first puff drifts at 3 and
    // the second at -3.
    ClassAromat::coursX = 1;
    auto a1 = puffAt<ClassAromat>(100, 100);
    a1->initAromat(nullptr);
    auto a2 = puffAt<ClassAromat>(100, 100);
    a2->initAromat(nullptr);
    EXPECT_EQ(a1->dobX, 3);
    EXPECT_EQ(a2->dobX, -3);
    std::vector<double> scales;
    for (int i = 0; i < 6; ++i) {
        a1->update();
        // Rounded to hundredths so that sums of 0.03 compare exactly. The scale grows from 0.21 by
        // 0.03 an update and stops at 0.33, which the fifth and sixth updates share.
        scales.push_back(std::round(a1->scaleX() * 100) / 100);
    }
    EXPECT_EQ(scales, (std::vector<double>{0.21, 0.24, 0.27, 0.3, 0.33, 0.33}));
    for (auto& p : puffs) p->destroy();
    a1->destroy();
    a2->destroy();
}

TEST_F(PuffsTest, StopSmokeZoneNeutralisesGasForGoodAndTurnsLeftMovingAromaOnce) {
    load(level(R"(<body name="t_stopSmoke" width="60" height="60" x="300" y="200"/>)", "s"));
    auto emitter = ClassBaseGameObject::create<ClassBaseGameObject>("");
    emitter->setPosition(300, 200);
    auto gas = puffAt<ClassNewSmoke>(300, 200);
    gas->initSmoke(emitter, 1);
    gas->update();
    EXPECT_TRUE(gas->isNoAction);
    // Well clear of the 60 by 60 zone around (300, 200), so the flag seen after this update can
    // only be left from the earlier one.
    gas->setPosition(100, 400);
    gas->update();
    EXPECT_TRUE(gas->isNoAction) << "never cleared";

    // From -1 the first puff moves left and the selector flips, so the second one, made without
    // another reset, moves right.
    ClassAromat::coursX = -1;
    auto left = puffAt<ClassAromat>(300, 200);
    left->initAromat(nullptr);
    ASSERT_EQ(left->dobX, -3);
    left->update();
    EXPECT_EQ(left->dobX, 9) << "turned back in its first update flies at 9 px";
    EXPECT_TRUE(left->isStopX);
    auto right = puffAt<ClassAromat>(300, 200);
    right->initAromat(nullptr);
    ASSERT_EQ(right->dobX, 3);
    right->update();
    EXPECT_EQ(right->dobX, 3) << "a puff moving right passes";
    EXPECT_FALSE(right->isStopX);
    for (auto p : {std::static_pointer_cast<ClassBaseGameObject>(gas), std::static_pointer_cast<ClassBaseGameObject>(left),
                   std::static_pointer_cast<ClassBaseGameObject>(right)})
        p->destroy();
}
