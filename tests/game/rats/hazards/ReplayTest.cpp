// Complete levels built around the hazards, each with a recorded shot list that must win: a stone
// breaks the glass shelf under a rat, which falls into fire, onto knives or into a trap.
#include "game/rats/play/RatsPlayFixture.h"
#include "src/PlayLevels/rats/tela/ClassFire.h"
#include "src/PlayLevels/rats/tela/ClassKnifes.h"
#include "src/PlayLevels/rats/tela/ClassStakan.h"
#include "src/PlayLevels/rats/tela/ClassZaraza.h"

namespace {
const std::string kLevels = "game/rats/hazards/levels/";
}  // namespace

class HazardReplay : public RatsPlay, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override {
        RatsPlay::TearDown();
        EXPECT_TRUE(ClassFire::arrFire.empty());
        EXPECT_TRUE(ClassKnifes::arrKnifes.empty());
        EXPECT_TRUE(ClassStakan::arrStakan.empty());
        EXPECT_TRUE(ClassZaraza::arrZaraza.empty());
    }
};

TEST_P(HazardReplay, RecordedShotsWinTheLevel) {
    std::string doc = fixture(kLevels + GetParam() + ".xml");
    auto shots = ShotList::parse(fixture(kLevels + GetParam() + ".shots"));
    ASSERT_FALSE(doc.empty());
    ASSERT_FALSE(shots.empty());
    load(doc);
    EXPECT_EQ(run(shots, 3000), ClassPlayLevel::LEVEL_WIN) << replay().summary();
}

// Without a shot the rat sits unhurt on its shelf, and with cores still queued there is no verdict.
TEST_P(HazardReplay, NoShotNoWin) {
    load(fixture(kLevels + GetParam() + ".xml"));
    EXPECT_EQ(run({}, 200), "");
    ASSERT_FALSE(ClassBaseRat::arrRats.empty());
    EXPECT_FALSE(ClassBaseRat::arrRats[0]->isWaitDie);
}

INSTANTIATE_TEST_SUITE_P(Levels, HazardReplay, ::testing::Values("glass_over_fire", "glass_over_knives", "glass_over_trap"));
