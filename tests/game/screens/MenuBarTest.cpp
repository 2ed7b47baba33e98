// The in-game bar: texts, the sliding tray and the sponsor plate.
#include "ScreensFixture.h"

#include "runtime/display/TextField.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/StructureGame/InterfaceGame/ClassMenuGame.h"

namespace {

// Each test runs in a started program and builds its bars through make(), which keeps the latest
// one in the bar field. Tests then read the bar's public members or step frames to let it move.
class MenuBar : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        startProgram();
        ClassControlGame::spriteForPlashka = std::make_shared<rt::Sprite>();
    }
    void TearDown() override {
        // The bar goes while the program still runs, because the base TearDown ends the session it
        // was built in.
        if (bar) bar->destroy();
        bar.reset();
        ClassControlGame::spriteForPlashka.reset();
        ScreensFixture::TearDown();
    }
    std::shared_ptr<ClassMenuGame> make(int level) {
        // The level is set before build(), so the bar is built under that level's rules.
        ClassBaseLevel::numLevel = level;
        if (bar) bar->destroy();
        // A fresh sprite for each bar means child 0 is the plate of this bar and not of an earlier
        // one.
        ClassControlGame::spriteForPlashka = std::make_shared<rt::Sprite>();
        bar = std::make_shared<ClassMenuGame>();
        bar->build();
        runtime().stage().addChild(bar);
        return bar;
    }
    std::shared_ptr<ClassMenuGame> bar;
};

}  // namespace

TEST_F(MenuBar, TextsArePaddedToFourDigits) {
    make(1);
    struct Case {
        const char* in;
        const char* score;
    };
    // Zeros fill up to four digits, so "7" gains three, while the five digits of "12345" pass
    // through uncut.
    for (Case c : {Case{"1000", "Sc:  1000"}, Case{"7", "Sc:  0007"}, Case{"0", "Sc:  0000"}, Case{"12345", "Sc:  12345"}}) {
        bar->setLevelScores(c.in);
        EXPECT_EQ(bar->scoresTextField->text(), c.score);
    }
    bar->setTotalScores("0");
    EXPECT_EQ(bar->totalTextField->text(), "TOTAL: 0000");
    bar->setLevelName("7");
    EXPECT_EQ(bar->nameLevel->text(), "Lvl:  7");
}

TEST_F(MenuBar, TheTraySlidesFortyTwoPixelsAndIgnoresPressesWhileSliding) {
    make(1);
    auto reset = bar->movieMenu->getChildByName("button_reset");
    auto sound = std::make_shared<rt::Sprite>();
    bar->objedButtons(sound);
    EXPECT_EQ(reset->parent(), bar->spriteForButtons.get());
    EXPECT_EQ(sound->parent(), bar->spriteForButtons.get());
    bar->goPause();
    steps(3);
    // The slide has run 3 steps here and ends within the 6 that follow. A press that turned it
    // back or restarted it would miss the checks below.
    bar->goPause();  // ignored
    steps(6);
    EXPECT_FALSE(bar->isSliding());
    EXPECT_TRUE(bar->isTrayDown());
    EXPECT_DOUBLE_EQ(bar->spriteForButtons->y(), 42);
    bar->hideButtons();
    steps(9);
    EXPECT_DOUBLE_EQ(bar->spriteForButtons->y(), 0);
    bar->hideButtons();  // already up: nothing
    EXPECT_FALSE(bar->isSliding());
}

TEST_F(MenuBar, ThePlateFollowsTheLevelRules) {
    struct Case {
        int level;
        bool visible;
        double x;  // < 0: the art's x
    };
    // Filled from the first case, level 1, which stands at the art's x. Levels 13 and 0 are
    // compared with that value, and level 4 with its own 56.
    double artX = -1;
    for (Case c : {Case{1, true, -1}, Case{13, false, -1}, Case{4, true, 56}, Case{0, true, -1}}) {
        make(c.level);
        auto plate = ClassControlGame::spriteForPlashka->getChildAt(0);
        ASSERT_TRUE(plate) << c.level;
        EXPECT_EQ(plate->name(), "quoxel_menu");
        if (artX < 0) artX = plate->x();
        EXPECT_EQ(plate->visible(), c.visible) << c.level;
        EXPECT_DOUBLE_EQ(plate->x(), c.x < 0 ? artX : c.x) << c.level;
        EXPECT_DOUBLE_EQ(plate->y(), 455);
        // Whole on the 690 x 460 field wherever it stands.
        rt::Rectangle b = plate->getBounds(ClassControlGame::spriteForPlashka.get());
        EXPECT_GE(b.x, 0) << c.level;
        EXPECT_LE(b.x + b.width, 690) << c.level;
        EXPECT_LE(b.y + b.height, 460) << c.level;
    }
    // Set before make(), since the bar is built there. Level 1 showed its plate in the loop above,
    // so the flag accounts for the change.
    ClassFlags::isShowLogoInLevels = false;
    make(1);
    EXPECT_FALSE(ClassControlGame::spriteForPlashka->getChildAt(0)->visible());
    EXPECT_FALSE(bar->movieMenu->getChildByName("button_editor")->visible());
}

TEST_F(MenuBar, ButtonsSendCommandsThatDoNotBubble) {
    make(1);
    std::vector<std::string> got;
    bar->addEventListener(ClassMenu::START_EVENT, [&](rt::Event&) { got.push_back(bar->curEvent); });
    // As the bar's parent, the holder would hear the command if it bubbled. It goes on the stage
    // because clickOn needs its target there.
    auto holder = std::make_shared<rt::Sprite>();
    int bubbled = 0;
    holder->addEventListener(ClassMenu::START_EVENT, [&](rt::Event&) { ++bubbled; });
    holder->addChild(bar);
    runtime().stage().addChild(holder);
    clickOn(bar->movieMenu, "button_achi");
    clickOn(bar->movieMenu, "button_menu");  // a link: no command
    EXPECT_EQ(got, std::vector<std::string>{"ACHI"});
    EXPECT_EQ(bubbled, 0);
    // The holder's listener refers to the local counter, so it leaves the stage before that
    // counter ends.
    runtime().stage().removeChild(holder.get());
}
