// Whole shots through the crossbow: what the player sets moving is what kills a rat.
#include "tests/game/rats/rats/RatFixture.h"

class RatScenario : public RatFixture {
protected:
    static Shot shot(double ax, double ay) {
        Shot s;
        s.frame = 2;
        s.press = {75, 380};
        s.aim = {ax, ay};
        return s;
    }
    // A heavy metal block on a thin static pillar, a rat on the floor beside it.
    static std::string blockOnPillar() {
        return body("t_metal", 440, 360, 20, 120) + body("t_metal", 440, 280, 40, 40, "density=\"12\"") + rat(500, 405);
    }
};

TEST_F(RatScenario, StoneKnocksABlockOntoTheRatAndTheBlowKillsIt) {
    load(blockOnPillar());
    auto r = rat(0);
    EXPECT_EQ(run({shot(180, 240)}, 400), ClassPlayLevel::LEVEL_WIN);
    EXPECT_TRUE(r->isBreak);
    EXPECT_EQ(r->numSmert, "2");
}

TEST_F(RatScenario, AShotThatMissesTheBlockLosesOnceEverythingIsStill) {
    load(blockOnPillar());
    auto r = rat(0);
    EXPECT_EQ(run({shot(126, 400)}, 600), ClassPlayLevel::LEVEL_LOSE);
    EXPECT_FALSE(r->isDie);
}
