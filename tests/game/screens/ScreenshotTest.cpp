// One picture of every screen, as the player sees it in the window, written to the build folder
// (screens-*.png) so each can be looked at. The level is played for real, with the pointer.
#include "ScreensFixture.h"

#include "src/Badges/ClassShowBadges.h"
#include "src/MenuGame/ClassCredits.h"
#include "src/MenuGame/ClassGameOver.h"
#include "src/MenuGame/ClassQuations.h"
#include "src/StructureGame/InterfaceGame/ClassLevelCompleteScreen.h"
#include "src/StructureGame/InterfaceGame/ClassInterfaceGame.h"
#include "src/MenuGame/ClassMainMenu.h"
#include "src/MenuGame/ClassSelector.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"

namespace {

class Screenshots : public ScreensFixture {
protected:
    void shot(const std::string& name) {
        std::string path = "screens-" + name + ".png";
        EXPECT_TRUE(runtime().writePng(path)) << path;
    }
    // The level's frames until the replay's frame n.
    void toFrame(int n) {
        while (replay().frameNumber() < n && replay().verdict().empty()) replay().frame();
    }
};

}  // namespace

TEST_F(Screenshots, EveryScreen) {
    ClassFlags::isVisibleEdit = true;
    startProgram();
    for (int n = 1; n <= 4; ++n) {
        ClassSetDataGame::setLevelScoresAndTotal(n, 1000 - 37 * n);
        ClassStars::saveCountStars(n, 4 - n);
    }
    steps(12);
    shot("main-menu");
    clickOn(flow().mainMenu->movie, "button_showGameLevels");
    shot("level-code");
    clickOn(flow().codeLevels, "but_ok");
    clickOn(flow().mainMenu->movie, "but_credits");
    steps(25);
    shot("credits");
    clickOn(flow().credits->movie, "button_menu");
    steps(25);
    clickOn(flow().mainMenu->movie, "but_badges");
    steps(25);
    shot("badges");
    clickOn(flow().badgesShow->movie, "butMenu");
    steps(25);
    clickOn(flow().mainMenu->movie, "but_play");
    steps(25);
    shot("level-select");
    clickOn(flow().selectorLevels->movieSelector, "but_clearScores");
    shot("clear-dialog");
    clickOn(flow().selectorLevels->myQuation->movieQuat, "but_no");
    clickOn(flow().selectorLevels->movieSelector, "but_menu");
    steps(25);
    clickOn(flow().mainMenu->movie, "but_play");
    steps(25);
    // An icon under the pointer shows its hover look.
    auto icon = flow().selectorLevels->arrForeMovieLevel.at(9);
    rt::Rectangle b = icon->getBounds(&runtime().stage());
    runtime().queuePointerMove(b.x + b.width / 2, b.y + b.height / 2);
    steps(1);
    shot("level-select-hover");
    // Level 10 with its recorded solution, pictured around its last shot.
    startReplay(10);
    ASSERT_TRUE(flow().controlGame);
    auto shots = RecordedSolutions::shots(10);
    ASSERT_FALSE(shots.empty());
    const int lastPress = shots.back().frame;
    toFrame(lastPress - 5);
    shot("play");
    toFrame(lastPress + 1);
    ASSERT_TRUE(replay().aiming());
    shot("play-aim");  // the crossbow drawn, with the path of the shot
    toFrame(lastPress + 15);
    shot("play-flight");
    ASSERT_EQ(replay().run(2000), ClassBaseLevel::LEVEL_WIN) << replay().summary();
    steps(90);
    shot("win-panel");
    clickOn(flow().controlGame->objectInterface->objectLevelCompleteScreen->movie, "button_replay");
    steps(30);
    report(ClassBaseLevel::LEVEL_LOSE);
    steps(40);  // 200 ms, the rise and the veil
    shot("loss-panel");
    ClassFlags::isGameOver = true;
    clickOn(flow().controlGame->objectInterface->objectLevelCompleteScreen->movie, "button_replay");
    steps(30);
    report(ClassBaseLevel::LEVEL_WIN);
    steps(62);
    clickOn(flow().controlGame->objectInterface->objectLevelCompleteScreen->movie, "button_nextlevel");
    steps(25);
    ASSERT_TRUE(flow().gameFinish);
    shot("congratulation");
}
