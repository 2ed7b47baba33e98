// The game played through its screens with the pointer.
#include "ScreensFixture.h"

#include "runtime/display/TextField.h"
#include "src/MenuGame/ClassButtonSound.h"
#include "src/MenuGame/ClassGameOver.h"
#include "src/MenuGame/ClassMainMenu.h"
#include "src/MenuGame/ClassQuations.h"
#include "src/MenuGame/ClassSelector.h"
#include "src/Badges/ClassShowBadges.h"
#include "src/MenuGame/ClassCheckBox.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/shell/ClassKeys.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/services/Store.h"
#include "src/StructureGame/InterfaceGame/ClassInterfaceGame.h"
#include "src/StructureGame/InterfaceGame/ClassLevelCompleteScreen.h"
#include "src/StructureGame/InterfaceGame/ClassMenuGame.h"

namespace {

// Starts each test at the main menu with its fade-in over, then moves on by clicks and fixed frame
// counts. The counts are part of what is tested: the next screen exists only once the old one has
// faded out.
class Flow : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        startProgram();
        steps(10);  // the main menu's fade-in
    }
    std::shared_ptr<ClassLevelCompleteScreen> panel() { return flow().controlGame->objectInterface->objectLevelCompleteScreen; }
    std::string text(const std::shared_ptr<rt::DisplayObjectContainer>& root, const std::string& path) {
        auto t = std::dynamic_pointer_cast<rt::TextField>(find(root, path));
        return t ? t->text() : "<none>";
    }
    // The first 11 frames cover the menu's fade-out, after which the level select must exist. The
    // other 9 let its fade-in end, since a fade's cover can catch the pointer.
    void toLevelSelect() {
        clickOn(flow().mainMenu->movie, "but_play");
        steps(11);
        ASSERT_TRUE(flow().selectorLevels);
        steps(9);
    }
    // Levels count from 1 and the icons from 0, so level 5 is icon 4; at() throws for a level
    // without an icon. The play screen exists on return, but its fade-in has not been waited for.
    void playIcon(int level) {
        auto icon = flow().selectorLevels->arrForeMovieLevel.at(level - 1);
        clickOn(icon, "but");
        steps(11);
        ASSERT_TRUE(flow().controlGame);
    }
};

}  // namespace

TEST_F(Flow, MainMenuToLevelSelectToPlayToWinToNextLevel) {
    // Saved before the level select opens, because that screen shows the total as it stands. With
    // one level scored, best and total are both 400 here and again on the win panel.
    ClassSetDataGame::setLevelScoresAndTotal(3, 400);  // an older best of level 3
    toLevelSelect();
    EXPECT_EQ(text(flow().selectorLevels->movieSelector, "inputhigh"), "400");
    // Level 3 played with its recorded solution, shot by shot with the pointer.
    winLevel(3);
    EXPECT_EQ(ClassSetDataGame::tekLevel, 3);
    EXPECT_EQ(ClassSetDataGame::store()->get("lastLevel").asNumber(), std::optional<double>(3));
    auto screen = flow().controlGame;
    EXPECT_EQ(screen->numLevel, 3);
    EXPECT_TRUE(ClassControlGame::spriteForPlashka);
    EXPECT_TRUE(ClassControlGame::objectAchi);

    const int score = int(replay().scoreAtVerdict());
    // The win has to beat the old 400, or the checks below could not tell the new best from the
    // one shown on the panel.
    EXPECT_GT(score, 400);
    EXPECT_EQ(ClassSetDataGame::getLevelScore(3), score);
    EXPECT_EQ(ClassStars::getCountStarsTakenLater(3), ClassStars::getStarsTakeNow(3, score));
    EXPECT_EQ(ClassStars::getCountStarsTakenLater(3), 3);
    // The panel shows this win's score with the best and total from before it.
    char current[8];
    // Scores are padded with zeros to four digits, so 400 reads "0400".
    std::snprintf(current, sizeof current, "%04d", score);
    EXPECT_EQ(text(panel()->movie, "scores/current"), current);
    EXPECT_EQ(text(panel()->movie, "scores/best"), "0400");
    EXPECT_EQ(text(panel()->movie, "scores/total"), "0400");
    // Hidden for 51 frames: a click on "next" does nothing yet.
    steps(40);
    clickOn(panel()->movie, "button_nextlevel");
    EXPECT_EQ(screen->nameCurEvent, "");
    // With the 40 frames before, this passes the 51 hidden ones, so the same click now counts.
    steps(20);
    clickOn(panel()->movie, "button_nextlevel");
    EXPECT_EQ(screen->nameCurEvent, ClassControlGame::NEXT);
    // The current level moves on with the click itself, while the screen of level 3 is still
    // fading out.
    EXPECT_EQ(ClassSetDataGame::tekLevel, 4);
    steps(9);
    EXPECT_EQ(flow().controlGame, screen) << "still fading out";
    steps(1);
    ASSERT_TRUE(flow().controlGame);
    EXPECT_NE(flow().controlGame, screen);
    EXPECT_EQ(flow().controlGame->numLevel, 4);
    // The test's own pointer would keep the old screen alive, so it is dropped before the last
    // frames run.
    screen.reset();
    steps(2);
}

TEST_F(Flow, ALossAnswersAtOnceAndReplayStartsTheLevelAgain) {
    toLevelSelect();
    playIcon(5);
    auto screen = flow().controlGame;
    report(ClassBaseLevel::LEVEL_LOSE);
    EXPECT_DOUBLE_EQ(panel()->alpha(), 0);
    EXPECT_EQ(panel()->movie->currentFrame(), 2);
    EXPECT_FALSE(find(panel()->movie, "button_nextlevel")->visible());
    // Unlike "next" after a win, replay after a loss needs no waiting: the click is taken while
    // the panel's alpha is still 0.
    clickOn(panel()->movie, "button_replay");  // still transparent
    EXPECT_EQ(screen->nameCurEvent, ClassControlGame::RESET);
    steps(11);
    ASSERT_TRUE(flow().controlGame);
    EXPECT_NE(flow().controlGame, screen);
    EXPECT_EQ(flow().controlGame->numLevel, 5);
    EXPECT_FALSE(ClassSetDataGame::getIsLevelCompleted(5));
}

TEST_F(Flow, ClearProgressAsksFirst) {
    ClassSetDataGame::setLevelScoresAndTotal(1, 900);
    ClassStars::saveCountStars(1, 3);
    toLevelSelect();
    auto select = flow().selectorLevels;
    EXPECT_TRUE(find(select->movieSelector, "but_clearScores")->visible());
    clickOn(select->movieSelector, "but_clearScores");
    ASSERT_TRUE(select->myQuation);
    clickOn(select->myQuation->movieQuat, "but_no");
    EXPECT_FALSE(select->myQuation);
    // Longer than the 11 frames a screen change takes, so a reload started by "no" would show up
    // as a different selector.
    steps(12);
    EXPECT_EQ(flow().selectorLevels, select);
    EXPECT_EQ(ClassSetDataGame::getLevelScore(1), 900);

    clickOn(select->movieSelector, "but_clearScores");
    clickOn(select->myQuation->movieQuat, "but_ok");
    steps(11);
    ASSERT_TRUE(flow().selectorLevels);
    // "Yes" builds the level select anew instead of updating the old one, so select now points to
    // a screen that is no longer current.
    EXPECT_NE(flow().selectorLevels, select);
    EXPECT_EQ(ClassSetDataGame::getLevelScore(1), 0);
    EXPECT_EQ(ClassStars::getCountStarsTakenLater(1), 0);
    EXPECT_EQ(text(flow().selectorLevels->movieSelector, "inputhigh"), "0");
    EXPECT_FALSE(find(flow().selectorLevels->movieSelector, "but_clearScores")->visible());
}

// Uses the base fixture because Flow starts the program in SetUp, while here each life block is a
// run of its own.
TEST_F(ScreensFixture, SoundTogglesNeedAHoverAndPersistAcrossARestart) {
    life([&] {
        steps(10);  // the main menu's fade-in
        auto pair = flow().mainMenu->buttonSound();
        ASSERT_TRUE(pair && pair->but_sound && pair->but_music);
        EXPECT_EQ(pair->but_sound->currentLabel(), "on");
        // A click without a hover switches nothing.
        pair->but_sound->dispatchEvent(rt::MouseEvent(rt::MouseEvent::CLICK));
        EXPECT_TRUE(ClassSetDataGame::isSound);
        clickOn(pair, "but_sound");
        EXPECT_FALSE(ClassSetDataGame::isSound);
        // The pointer still rests on the button after the click, so the switched-off sound shows
        // its hover label. The next run, with no pointer over it, shows plain "off".
        EXPECT_EQ(pair->but_sound->currentLabel(), "mouseOn_2");
        clickOn(pair, "but_music");
        EXPECT_FALSE(ClassSetDataGame::isMusic);
        EXPECT_EQ(ControlSounds::curMusicOptions.volume, 0);
        EXPECT_TRUE(flow().mainMenu) << "the toggles leave the menu where it is";
    });
    // The next run of the program reads the switches back.
    life([&] {
        EXPECT_FALSE(ClassSetDataGame::isSound);
        EXPECT_FALSE(ClassSetDataGame::isMusic);
        auto pair = flow().mainMenu->buttonSound();
        EXPECT_EQ(pair->but_sound->currentLabel(), "off");
        EXPECT_EQ(pair->but_music->currentLabel(), "off");
        steps(10);
        clickOn(pair, "but_music");
        EXPECT_TRUE(ClassSetDataGame::isMusic);
    });
}

TEST_F(Flow, TheCongratulationScreenComesOnce) {
    // With 29 levels at 500 the total is 14500 before level 30 is won; the finish screen must show
    // that plus the new score.
    for (int n = 1; n <= 29; ++n) ClassSetDataGame::setLevelScoresAndTotal(n, 500);
    toLevelSelect();
    winLevel(30);
    const int score = int(replay().scoreAtVerdict());
    steps(62);
    clickOn(panel()->movie, "button_nextlevel");
    steps(11);
    ASSERT_TRUE(flow().gameFinish);
    EXPECT_TRUE(ClassSetDataGame::isGameFinish);
    EXPECT_EQ(text(flow().gameFinish->movie, "inputhigh"), std::to_string(29 * 500 + score));
    EXPECT_FALSE(flow().gameFinish->buttonsHooked()) << "buttons wait for the fade-in";
    steps(9);
    EXPECT_TRUE(flow().gameFinish->buttonsHooked());
    clickOn(flow().gameFinish->movie, "but_menu");
    steps(11);
    ASSERT_TRUE(flow().mainMenu);

    // Again on level 30: now the next button leads to the level select.
    steps(9);
    // isGameFinish is still set from the first time, and that is what sends the next button to the
    // level select on this second win.
    toLevelSelect();
    playIcon(30);
    report(ClassBaseLevel::LEVEL_WIN);
    steps(62);
    clickOn(panel()->movie, "button_nextlevel");
    steps(11);
    EXPECT_FALSE(flow().gameFinish);
    EXPECT_TRUE(flow().selectorLevels);
}

TEST_F(Flow, TheBadgesButtonDropsThePlayScreenInsideItsOwnClick) {
    toLevelSelect();
    playIcon(2);
    // A weak pointer lets the test watch the old play screen without keeping it alive.
    std::weak_ptr<ClassControlGame> old = flow().controlGame;
    auto bar = flow().controlGame->objectInterface->objectGameMenu;
    clickOn(bar->movieMenu, "button_achi");
    // No frames are stepped between click and check: the flow lets go of the play screen during
    // the click and does not wait for a fade-out.
    EXPECT_FALSE(flow().controlGame);
    ASSERT_TRUE(flow().badgesShow);
    EXPECT_FALSE(ClassControlGame::objectAchi);
    // This is a strong pointer to a part of the play screen, so it goes before the release is
    // checked.
    bar.reset();
    steps(2);
    EXPECT_TRUE(old.expired()) << "released on the next frame";
    steps(9);
    clickOn(flow().badgesShow->movie, "butMenu");
    steps(11);
    ASSERT_TRUE(flow().controlGame) << "back to the same level, from its start";
    EXPECT_EQ(flow().controlGame->numLevel, 2);
}

TEST_F(Flow, DeveloperChordFlipsTheSwitchEveryTwelveFrames) {
    toLevelSelect();
    auto select = flow().selectorLevels;
    EXPECT_FALSE(find(select->movieSelector, "lc")->visible());
    // The four keys go down and no release is queued, so they count as held through all 30 frames.
    // The switch flips on the first frame and then every 12: 1, 13, 25.
    for (std::uint32_t k : {ClassKeys::KEY_CTRL, ClassKeys::KEY_ALT, ClassKeys::KEY_SHIFT, ClassKeys::chordKeyCode()})
        runtime().queueKeyDown(k);
    std::vector<int> flips;
    bool last = ClassFlags::isVisibleEdit;
    for (int f = 1; f <= 30; ++f) {
        steps(1);
        if (ClassFlags::isVisibleEdit != last) flips.push_back(f), last = ClassFlags::isVisibleEdit;
    }
    EXPECT_EQ(flips, (std::vector<int>{1, 13, 25}));
    ClassKeys::falsePress();
    ClassFlags::isVisibleEdit = true;
    // Both flags start opposite to what the click on gg should leave, so each check below proves a
    // change. Clearing isGameFinish lets the congratulation screen come again.
    ClassFlags::isGameOver = false;
    ClassSetDataGame::isGameFinish = true;
    auto gg = select->checkBox("gg");
    ASSERT_TRUE(gg);
    gg->setVisible(true);
    clickOn(select->movieSelector, "gg");
    EXPECT_TRUE(ClassFlags::isGameOver);
    EXPECT_FALSE(ClassSetDataGame::isGameFinish);
}
