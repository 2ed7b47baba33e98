// Simple buttons from art: looks follow the pointer, the hit state is the pointer area, and the
// button (not its looks) is the pointer target.
#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/input/InputRouter.h"

using namespace rt;
using arttest::library;

namespace {

// Up: a 40x20 box at the origin; over and down boxes of their own; the hit area is wider (0..60).
const char* kButtons = R"(
    <button name="b">
      <up><shape name="u" fill="#00ff00"><rect w="40" h="20"/></shape></up>
      <over><shape fill="#ffff00"><rect w="40" h="20"/></shape></over>
      <down><shape fill="#ff0000"><rect x="0" y="2" w="40" h="20"/></shape></down>
      <hit><shape><rect w="60" h="20"/></shape></hit>
    </button>
    <button name="plain"><up><shape><rect w="10" h="10"/></shape></up></button>)";

struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    InputRouter router{*stage};
    std::shared_ptr<SimpleButton> button;
    explicit Scene(const std::shared_ptr<const ArtLibrary>& lib, const char* name = "b") {
        button = std::dynamic_pointer_cast<SimpleButton>(lib->getClass(name).create());
        button->setX(100);
        button->setY(100);
        stage->addChild(button);
    }
};

}  // namespace

TEST(SimpleButtonArt, LooksFollowThePointer) {
    auto lib = library(kButtons);
    Scene s(lib);
    ASSERT_TRUE(s.button);
    EXPECT_EQ(s.button->className(), "b");
    auto up = s.button->upState(), over = s.button->overState(), down = s.button->downState();
    EXPECT_TRUE(up && over && down && up != over && over != down);
    EXPECT_EQ(s.button->currentState(), up);

    std::vector<std::string> events;
    for (const char* t : {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::MOUSE_DOWN, MouseEvent::CLICK})
        s.button->addEventListener(t, [&events, t](Event& e) {
            events.push_back(t);
            EXPECT_EQ(e.target(), e.currentTarget()) << "the button itself is the target";
        });

    s.router.pointerMove(150, 110);  // in the hit area, beyond the up look
    EXPECT_EQ(s.button->state(), SimpleButton::State::Over);
    EXPECT_EQ(s.button->currentState(), over);
    s.router.pointerDown(150, 110);
    EXPECT_EQ(s.button->currentState(), down);
    s.router.pointerMove(300, 300);  // pressed, but out: the up look
    EXPECT_EQ(s.button->currentState(), up);
    s.router.pointerMove(110, 110);
    EXPECT_EQ(s.button->currentState(), down);
    s.router.pointerUp(110, 110);
    EXPECT_EQ(s.button->currentState(), over);
    s.router.pointerMove(165, 110);  // right of the hit area
    EXPECT_EQ(s.button->currentState(), up);
    EXPECT_EQ(events, (std::vector<std::string>{"mouseOver", "mouseDown", "mouseOut", "mouseOver", "click", "mouseOut"}));

    s.router.pointerMove(110, 110);
    s.button->setEnabled(false);
    EXPECT_EQ(s.button->currentState(), up) << "disabled: always up";
    EXPECT_FALSE(s.router.wantsHandCursor());
    s.button->setEnabled(true);
    EXPECT_EQ(s.button->currentState(), over);
}

TEST(SimpleButtonArt, HitAreaIsTheHitStateAndBoundsTheLook) {
    auto lib = library(kButtons);
    Scene s(lib);
    EXPECT_TRUE(s.button->hitTestLocal(55, 10, true));
    EXPECT_FALSE(s.button->hitTestLocal(55, 10, false)) << "the look is only 40 wide";
    EXPECT_FALSE(s.button->hitTestLocal(65, 10, true));
    auto b = s.button->getRect(nullptr);
    EXPECT_NEAR(b.width, 40, 1e-6);
    EXPECT_NEAR(b.height, 20, 1e-6);
    EXPECT_EQ(s.router.pick(150, 110), s.button);
    EXPECT_EQ(s.button->upState()->parent(), nullptr) << "looks are not children";

    // Missing looks take the one before: over and down from up, hit from up.
    Scene p(lib, "plain");
    EXPECT_EQ(p.button->overState(), p.button->upState());
    EXPECT_EQ(p.button->downState(), p.button->upState());
    EXPECT_EQ(p.button->hitTestState(), p.button->upState());
    EXPECT_EQ(p.router.pick(105, 105), p.button);
}
