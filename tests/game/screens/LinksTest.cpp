// The buttons that only open an outside address, on every screen that has them. With no address
// configured (the default) each is shown disabled: dimmed, without its hover look, silent, and a
// click opens nothing. Configured, each opens its page with the click sound. The level select says
// its score was sent only when the board page really opened.
#include "ScreensFixture.h"

#include <functional>

#include "runtime/core/Trace.h"
#include "runtime/display/SimpleButton.h"
#include "src/MenuGame/ClassCredits.h"
#include "src/MenuGame/ClassGameOver.h"
#include "src/MenuGame/ClassMainMenu.h"
#include "src/StructureGame/InterfaceGame/ClassInterfaceGame.h"
#include "src/StructureGame/InterfaceGame/ClassLevelCompleteScreen.h"
#include "src/StructureGame/InterfaceGame/ClassMenuGame.h"

namespace {

using Root = std::shared_ptr<rt::DisplayObjectContainer>;

struct Link {
    const char* button;
    std::function<std::string()> address;  // what it opens once configured
};

const std::string kBoard = "https://board.example/view?board=rats";

std::string sponsor() { return rt::Settings::sponsorHomePage(); }
std::string solution() { return rt::Settings::solutionPage(); }

class Links : public ScreensFixture {
protected:
    void configureEveryAddress() {
        rt::Settings::set(rt::Settings::SPONSOR_HOST, "https://sponsor.example");
        rt::Settings::set(rt::Settings::SOLUTION_PAGE, "https://social.example/rats-solutions");
        rt::Settings::set(rt::Settings::CREDITS_MAIL, "team@rats.example");
        rt::Settings::set(rt::Settings::LEADERBOARD_PAGE, "https://board.example/view");
        rt::Settings::set(rt::Settings::LEADERBOARD_BOARD_ID, "rats");
    }

    // Every link button of every screen, reached as a player reaches them; check(screen, links)
    // is run on each screen.
    void visitEveryScreen(const std::function<void(const Root&, const std::vector<Link>&)>& check) {
        ClassSetDataGame::setLevelScoresAndTotal(2, 250);
        steps(20);
        check(flow().mainMenu->movie, {{"but_more", sponsor},
                                       {"quoxel_menu", sponsor},
                                       {"but_site", [] { return rt::Settings::sponsorAddWebPage(); }},
                                       {"but_highscore", [] { return kBoard; }}});
        clickOn(flow().mainMenu->movie, "but_credits");
        steps(25);
        check(flow().credits->movie, {{"myNelmo", [] { return std::string("mailto:team@rats.example"); }},
                                      {"but_quoxel", sponsor}});
        clickOn(flow().credits->movie, "button_menu");
        steps(25);
        clickOn(flow().mainMenu->movie, "but_play");
        steps(25);
        check(flow().selectorLevels->movieSelector, {{"but_more", sponsor},
                                                     {"but_quoxel", sponsor},
                                                     {"btnsubmit", [] { return kBoard + "&score=250"; }}});
        clickOn(flow().selectorLevels->arrForeMovieLevel.at(0), "but");
        stepUntilLevel();
        steps(20);
        auto hud = flow().controlGame->objectInterface;
        check(hud->objectGameMenu->movieMenu, {{"button_menu", sponsor}, {"button_solution", solution}});
        check(ClassControlGame::spriteForPlashka, {{"quoxel_menu", sponsor}});
        report(ClassBaseLevel::LEVEL_LOSE);
        steps(60);
        check(hud->objectLevelCompleteScreen->movie, {{"butt_more", sponsor}, {"button_solution", solution}});
        ClassFlags::isGameOver = true;  // the next won level ends the game
        clickOn(hud->objectLevelCompleteScreen->movie, "button_replay");
        steps(30);  // the fade-out, and a new play screen
        report(ClassBaseLevel::LEVEL_WIN);
        steps(70);
        check(flow().controlGame->objectInterface->objectLevelCompleteScreen->movie, {{"butt_more", sponsor}});
        clickOn(flow().controlGame->objectInterface->objectLevelCompleteScreen->movie, "button_nextlevel");
        steps(30);
        ASSERT_TRUE(flow().gameFinish);
        check(flow().gameFinish->movie, {{"but_more", sponsor},
                                         {"sponsor", sponsor},
                                         {"btnsubmit5", [] { return kBoard + "&score=" + std::to_string(int(ClassSetDataGame::totalScore)); }}});
    }
    // What a click on a link button does: how the button shows, whether the click was heard, what
    // was opened.
    struct Press {
        bool enabled = false;
        double alpha = 0;
        rt::SimpleButton::State stateAfter = rt::SimpleButton::State::Up;
        bool heard = false;
        std::vector<std::string> opened;
    };
    Press press(const Root& root, const Link& l) {
        Press p;
        auto b = std::dynamic_pointer_cast<rt::SimpleButton>(find(root, l.button));
        EXPECT_TRUE(b) << l.button;
        if (!b) return p;
        p.enabled = b->enabled();
        p.alpha = b->alpha();
        rt::TraceCapture traces;
        opened_.clear();
        clickOn(root, l.button);
        p.stateAfter = b->state();
        p.heard = traces.contains("ButtonsCkick");
        p.opened = opened_;
        return p;
    }
};

}  // namespace

TEST_F(Links, UnconfiguredLinksAreShownDisabledAndDoNothing) {
    // A board page that is not a web address counts as none: the browser layer would refuse it.
    rt::Settings::set(rt::Settings::LEADERBOARD_PAGE, "javascript:alert(1)");
    life([&] {
        visitEveryScreen([&](const Root& root, const std::vector<Link>& links) {
            for (const Link& l : links) {
                SCOPED_TRACE(l.button);
                Press p = press(root, l);
                EXPECT_FALSE(p.enabled);
                EXPECT_LT(p.alpha, 1);
                EXPECT_EQ(p.stateAfter, rt::SimpleButton::State::Up) << "no hover look under the pointer";
                EXPECT_FALSE(p.heard) << "no click sound";
                EXPECT_TRUE(p.opened.empty());
                if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(root); clip && l.button == std::string("btnsubmit")) {
                    EXPECT_EQ(clip->currentFrame(), 1) << "nothing was sent, and the level select does not say so";
                }
            }
        });
    });
}

TEST_F(Links, ConfiguredLinksOpenTheirPagesWithTheClickSound) {
    configureEveryAddress();
    life([&] {
        visitEveryScreen([&](const Root& root, const std::vector<Link>& links) {
            for (const Link& l : links) {
                SCOPED_TRACE(l.button);
                Press p = press(root, l);
                EXPECT_TRUE(p.enabled);
                EXPECT_EQ(p.alpha, 1);
                EXPECT_TRUE(p.heard);
                EXPECT_EQ(p.opened, std::vector<std::string>{l.address()});
            }
        });
    });
}

TEST_F(Links, TheLevelSelectSaysTheScoreWasSentOnlyWhenTheBoardOpened) {
    configureEveryAddress();
    bool browserWorks = false;
    auto previous = rt::Links::setOpener([&](const std::string& url) {
        opened_.push_back(url);
        return browserWorks;
    });
    life([&] {
        ClassSetDataGame::setLevelScoresAndTotal(1, 250);
        steps(20);
        clickOn(flow().mainMenu->movie, "but_play");
        steps(25);
        auto screen = flow().selectorLevels->movieSelector;
        clickOn(screen, "btnsubmit");  // the browser could not be started
        EXPECT_EQ(opened_.size(), 1u);
        EXPECT_EQ(screen->currentFrame(), 1);
        EXPECT_EQ(screen->variable("score"), 0);
        browserWorks = true;
        clickOn(screen, "btnsubmit");
        EXPECT_EQ(screen->currentFrame(), 2);
        EXPECT_EQ(screen->variable("score"), 250);
    });
    rt::Links::setOpener(previous);
}
