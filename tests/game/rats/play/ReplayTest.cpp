// Complete fixture levels, each with a recorded shot list that the game must replay to a win, the
// same way the built-in levels are proved: the level played as the editor's working level, every
// shot a press, a drag and a release of the pointer.
#include "RatsPlayFixture.h"
#include "runtime/app/Runtime.h"
#include "runtime/display/BitmapData.h"

namespace {
const std::string kLevels = "game/rats/play/levels/";

// The screen as the player sees it, saved into the build folder so each scene can be looked at;
// the share of pixels that are not the colour of its top left corner tells an empty picture from a
// drawn scene.
double drawnShare(GameSession& game, const std::string& png) {
    auto image = game.runtime().renderToBitmap();
    image->savePng(png);
    std::uint32_t corner = image->getPixel(0, 0);
    int differing = 0;
    for (int y = 0; y < image->height(); y += 4)
        for (int x = 0; x < image->width(); x += 4)
            if (image->getPixel(x, y) != corner) ++differing;
    return differing / double((image->width() / 4) * (image->height() / 4));
}
}  // namespace

class ReplayTest : public RatsPlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReplayTest, RecordedShotsWinTheLevel) {
    std::string doc = fixture(kLevels + GetParam() + ".xml");
    auto list = ShotList::parse(fixture(kLevels + GetParam() + ".shots"));
    ASSERT_FALSE(doc.empty());
    ASSERT_FALSE(list.empty());
    load(doc);
    frames(1);
    EXPECT_GT(drawnShare(game(), std::string("level-") + GetParam() + "-start.png"), 0.2);
    EXPECT_EQ(run(list, 3000), ClassPlayLevel::LEVEL_WIN) << replay().summary();
    drawnShare(game(), std::string("level-") + GetParam() + "-won.png");
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayTest,
                         ::testing::Values("bomb_one_rat", "two_bombs_two_rats", "gas_corner", "vial_two_rats", "stone_then_bomb"));

TEST(ShotListText, ParsesLinesSkipsCommentsAndWritesThemBack) {
    auto shots = ShotList::parse("# frame: press -> aim [hold]\n2: 75,380 -> 300.5,200\n\nbad line\n40: 1,2 -> 3,4 6 # late\n");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].frame, 2);
    EXPECT_DOUBLE_EQ(shots[0].aim.x, 300.5);
    EXPECT_EQ(shots[0].holdFrames, 3);
    EXPECT_EQ(shots[1].frame, 40);
    EXPECT_EQ(shots[1].holdFrames, 6);
    Shot odd{7, {0.1, 1.0 / 3}, {-2.5e-7, 690}, 4};
    auto back = ShotList::parse(ShotList::text({"a header"}, {odd}));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].press.y, odd.press.y) << "numbers read back exactly";
    EXPECT_EQ(back[0].aim.x, odd.aim.x);
    EXPECT_EQ(back[0].holdFrames, 4);
}
