// Complete fixture levels, each with a recorded shot list that must replay to a win. The same
// runner proves the built-in levels.
#include "RatsPlayFixture.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"

namespace {
const std::string kLevels = std::string(RATS_SOURCE_DIR) + "/tests/game/rats/play/levels/";
}  // namespace

class ReplayTest : public RatsPlay, public ::testing::WithParamInterface<const char*> {};

// The level as the player sees it, drawn into a field-sized image; the share of pixels that are
// not the bare background colour tells an empty picture from a drawn scene.
double drawnShare(const ClassPlayLevel& level, const std::string& png) {
    rt::BitmapData image(rt::Stage::kWidth, rt::Stage::kHeight, false);
    image.draw(level);
    image.savePng(png);
    std::uint32_t corner = image.getPixel(0, 0);
    int differing = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            if (image.getPixel(x, y) != corner) ++differing;
    return differing / double((image.width() / 4) * (image.height() / 4));
}

TEST_P(ReplayTest, RecordedShotsWinTheLevel) {
    std::string doc = readTextFile(kLevels + GetParam() + ".xml");
    std::string shots = readTextFile(kLevels + GetParam() + ".shots");
    ASSERT_FALSE(doc.empty());
    auto list = ScenarioRunner::parseShots(shots);
    ASSERT_FALSE(list.empty());
    load(doc);
    runner.frame();
    // Written into the build folder, so each scene can be looked at.
    EXPECT_GT(drawnShare(runner.level(), std::string("level-") + GetParam() + "-start.png"), 0.2);
    EXPECT_EQ(runner.run(list, 3000), ClassPlayLevel::LEVEL_WIN) << "after " << runner.frameNumber() << " frames";
    drawnShare(runner.level(), std::string("level-") + GetParam() + "-won.png");
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayTest,
                         ::testing::Values("bomb_one_rat", "two_bombs_two_rats", "gas_corner", "vial_two_rats", "stone_then_bomb"));

TEST(ScenarioRunnerShots, ParsesLinesAndSkipsComments) {
    auto shots = ScenarioRunner::parseShots("# frame: press -> aim [hold]\n2: 75,380 -> 300.5,200\n\nbad line\n40: 1,2 -> 3,4 6 # late\n");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].frame, 2);
    EXPECT_DOUBLE_EQ(shots[0].aim.x, 300.5);
    EXPECT_EQ(shots[0].holdFrames, 3);
    EXPECT_EQ(shots[1].frame, 40);
    EXPECT_EQ(shots[1].holdFrames, 6);
}
