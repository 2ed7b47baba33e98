// Every button a player sees takes the pointer wherever it shows: on every screen, each visible
// button is pressed at its centre, and that press must reach the button and nothing laid over it;
// then every point of its face where the pointer would find it is looked up, and none may belong to
// something else. The press is dragged away before its release, so no button acts and the walk goes
// on from screen to screen. A button made of parts counts as reached when the press lands on the
// widget around it that listens for the click (a level icon and its face).
#include "ScreensFixture.h"

#include <sstream>

#include "runtime/input/InputRouter.h"
#include "src/Badges/ClassShowBadges.h"
#include "src/MenuGame/ClassCheckBox.h"
#include "src/MenuGame/ClassCredits.h"
#include "src/MenuGame/ClassGameOver.h"
#include "src/MenuGame/ClassMainMenu.h"
#include "src/MenuGame/ClassQuations.h"
#include "src/StructureGame/InterfaceGame/ClassInterfaceGame.h"
#include "src/StructureGame/InterfaceGame/ClassLevelCompleteScreen.h"
#include "src/StructureGame/InterfaceGame/ClassMenuGame.h"

namespace {

class ButtonTargets : public ScreensFixture {
protected:
    // Buttons, toggles and check boxes under the root that the player can see: shown with all their
    // containers, not transparent, their centre on the stage.
    std::vector<std::shared_ptr<rt::DisplayObject>> visibleButtons(const std::shared_ptr<rt::DisplayObject>& root) {
        std::vector<std::shared_ptr<rt::DisplayObject>> out;
        collect(root, out);
        return out;
    }
    void collect(const std::shared_ptr<rt::DisplayObject>& o, std::vector<std::shared_ptr<rt::DisplayObject>>& out) {
        if (!o || !o->visible() || o->alpha() <= 0) return;
        bool button = o->kind() == rt::DisplayKind::Button || o->buttonMode() || std::dynamic_pointer_cast<ClassCheckBox>(o);
        if (button) {
            rt::Point c = centre(o);
            if (c.x >= 0 && c.x < 690 && c.y >= 0 && c.y < 460) out.push_back(o);
            return;
        }
        if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o))
            for (const auto& child : c->children()) collect(child, out);
    }
    rt::Point centre(const std::shared_ptr<rt::DisplayObject>& o) {
        rt::Rectangle b = o->getBounds(&runtime().stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    static std::string describe(const rt::DisplayObject* o) {
        std::string path;
        for (; o; o = o->parent()) path = (o->name().empty() ? o->className() : o->name()) + (path.empty() ? "" : "/" + path);
        return path;
    }
    static bool reaches(const rt::DisplayObject* target, const rt::DisplayObject* button) {
        for (const rt::DisplayObject* o = target; o; o = o->parent())
            if (o == button) return true;
        for (const rt::DisplayObject* o = button->parent(); o; o = o->parent())
            if (o == target) return o->hasEventListener(rt::MouseEvent::CLICK);
        return false;
    }
    // Points of the button's face, on a grid over its bounds, where the pointer finds the button
    // when nothing covers it; the first one that something else takes, if any.
    std::string coveredPoint(const std::shared_ptr<rt::DisplayObject>& b) {
        rt::Rectangle r = b->getBounds(&runtime().stage());
        constexpr int kGrid = 8;
        int face = 0;
        std::string first;
        int covered = 0;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                rt::Point p{r.x + r.width * (i + 0.5) / kGrid, r.y + r.height * (j + 0.5) / kGrid};
                if (p.x < 0 || p.x >= 690 || p.y < 0 || p.y >= 460) continue;
                rt::Point local = b->globalToLocal(p);
                if (!b->hitTestLocal(local.x, local.y, true)) continue;
                ++face;
                auto picked = runtime().input().pick(p.x, p.y);
                if (reaches(picked.get(), b.get())) continue;
                if (covered++ == 0) {
                    std::ostringstream s;
                    s << p.x << "," << p.y << " goes to " << (picked ? describe(picked.get()) : "nothing");
                    first = s.str();
                }
            }
        if (covered == 0) return "";
        return std::to_string(covered) + " of " + std::to_string(face) + " points covered; " + first;
    }
    // Presses the centre of every visible button under the root and checks who took the press, then
    // that nothing covers any part of its face.
    void pressEvery(const std::string& screen, const std::shared_ptr<rt::DisplayObject>& root, std::size_t atLeast) {
        SCOPED_TRACE(screen);
        auto buttons = visibleButtons(root);
        EXPECT_GE(buttons.size(), atLeast);
        rt::DisplayObject* pressed = nullptr;
        auto id = runtime().stage().addEventListener(rt::MouseEvent::MOUSE_DOWN, [&](rt::Event& e) {
            pressed = dynamic_cast<rt::DisplayObject*>(e.target());
        });
        for (const auto& b : buttons) {
            rt::Point c = centre(b);
            pressed = nullptr;
            runtime().queuePointerMove(c.x, c.y);
            runtime().queuePointerDown(c.x, c.y);
            steps(1);
            // Away and released off every button: nothing acts.
            runtime().queuePointerMove(-40, -40);
            runtime().queuePointerUp(-40, -40);
            steps(1);
            EXPECT_TRUE(reaches(pressed, b.get())) << describe(b.get()) << " at " << c.x << "," << c.y
                                                   << ": the press went to " << (pressed ? describe(pressed) : "nothing");
            EXPECT_EQ(coveredPoint(b), "") << describe(b.get());
        }
        runtime().stage().removeEventListener(rt::MouseEvent::MOUSE_DOWN, id);
    }
    void waitFor(const std::function<bool()>& done, int limit = 200) {
        for (int f = 0; f < limit && !done(); ++f) steps(1);
        ASSERT_TRUE(done());
    }
};

}  // namespace

TEST_F(ButtonTargets, EveryVisibleButtonTakesThePointerAllOverItsFace) {
    ClassFlags::isVisibleEdit = true;  // the developer buttons and boxes show too
    startProgram();
    ClassSetDataGame::setLevelScoresAndTotal(1, 900);  // a started game has its clear button
    steps(30);
    pressEvery("main menu", flow().mainMenu, 9);

    clickOn(flow().mainMenu->movie, "but_credits");
    steps(25);
    ASSERT_TRUE(flow().credits);
    pressEvery("credits", flow().credits, 3);
    clickOn(flow().credits->movie, "button_menu");
    steps(25);

    clickOn(flow().mainMenu->movie, "but_badges");
    steps(25);
    ASSERT_TRUE(flow().badgesShow);
    pressEvery("badges", flow().badgesShow, 1);
    clickOn(flow().badgesShow->movie, "butMenu");
    steps(25);

    clickOn(flow().mainMenu->movie, "but_play");
    steps(25);
    ASSERT_TRUE(flow().selectorLevels);
    pressEvery("level select", flow().selectorLevels, 30 + 5 + 3);
    clickOn(flow().selectorLevels->movieSelector, "but_clearScores");
    ASSERT_TRUE(flow().selectorLevels->myQuation);
    pressEvery("yes/no dialog", flow().selectorLevels->myQuation, 2);
    clickOn(flow().selectorLevels->myQuation->movieQuat, "but_no");

    startReplay(1);
    auto& play = *flow().controlGame;
    auto bar = play.objectInterface->objectGameMenu;
    steps(20);
    pressEvery("play screen, tray up", flow().controlGame, 5);
    clickOn(bar->movieMenu, "button_pause");
    waitFor([&] { return bar->isTrayDown() && !bar->isSliding(); });
    pressEvery("play screen, tray down", flow().controlGame, 9);
    clickOn(bar->movieMenu, "button_pause");
    waitFor([&] { return !bar->isSliding(); });

    // The panel's veil darkens the level and the sponsor plate under it: those are not for pressing
    // while a result is shown, and the bar above the panel is.
    ASSERT_EQ(replay().run(2000), ClassBaseLevel::LEVEL_WIN) << replay().summary();
    steps(100);
    pressEvery("win panel", play.objectInterface, 4 + 4);
    clickOn(play.objectInterface->objectLevelCompleteScreen->movie, "button_replay");
    steps(30);
    report(ClassBaseLevel::LEVEL_LOSE);
    steps(60);
    pressEvery("loss panel", flow().controlGame->objectInterface, 4 + 3);

    ClassFlags::isGameOver = true;
    clickOn(flow().controlGame->objectInterface->objectLevelCompleteScreen->movie, "button_replay");
    steps(30);
    report(ClassBaseLevel::LEVEL_WIN);
    steps(70);
    clickOn(flow().controlGame->objectInterface->objectLevelCompleteScreen->movie, "button_nextlevel");
    steps(30);
    ASSERT_TRUE(flow().gameFinish);
    pressEvery("congratulation", flow().gameFinish, 4);
}
