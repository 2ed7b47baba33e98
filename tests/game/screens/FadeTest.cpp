// Fade frame counts (alpha accumulated in a double, never clamped) and the page base.
#include "ScreensFixture.h"

#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "src/StructureGame/ClassBaseStructureGameElement.h"
#include "src/StructureGame/ClassDamping.h"

namespace {

// Each test runs one ClassDamping over a 200 by 100 sprite on the stage and counts completion
// events in completed. The counter is not cleared by a new fade, so a test that waits for another
// completion sets it to 0 first.
class Fades : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        startProgram();
        target = std::make_shared<rt::Sprite>();
        target->graphics().beginFill(0x00ff00);
        target->graphics().drawRect(0, 0, 200, 100);
        target->graphics().endFill();
        runtime().stage().addChild(target);
        fade = std::make_shared<ClassDamping>();
        fade->addEventListener(ClassDamping::EVENT_COMPLETED, [this](rt::Event&) { ++completed; });
    }
    void TearDown() override {
        fade->destroy();
        runtime().stage().removeChild(target.get());
        ScreensFixture::TearDown();
    }
    // Returns the 1-based frame on which the completion arrived, or -1 after limit frames. If
    // completed is still above 0 from an earlier fade, it returns 1 whatever the new fade does.
    int framesUntilDone(int limit = 40) {
        for (int f = 1; f <= limit; ++f) {
            steps(1);
            if (completed) return f;
        }
        return -1;
    }
    std::shared_ptr<rt::Sprite> target;
    std::shared_ptr<ClassDamping> fade;
    int completed = 0;
};

}  // namespace

TEST_F(Fades, FrameCounts) {
    struct Case {
        const char* kind;
        double step;
        int frames;
    };
    // An appearance ends on the first frame whose steps add up to more than 1: 9 x 0.12 = 1.08 and
    // 15 x 0.07 = 1.05. An extinction runs on past that point, to 11 x 0.12 = 1.32 and 18 x 0.07 =
    // 1.26.
    for (Case c : {Case{ClassDamping::ACTION_EXTINCTION, 0.12, 11}, Case{ClassDamping::ACTION_APPEARANCE, 0.12, 9},
                   Case{ClassDamping::ACTION_APPEARANCE, 0.07, 15}, Case{ClassDamping::ACTION_EXTINCTION, 0.07, 18}}) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.step));
        completed = 0;
        fade->action(target, c.kind, c.step);
        ASSERT_TRUE(fade->movieDumping);
        EXPECT_EQ(fade->movieDumping->parent(), target.get());
        EXPECT_DOUBLE_EQ(fade->movieDumping->width(), 200);
        EXPECT_EQ(framesUntilDone(), c.frames);
        EXPECT_EQ(fade->movieDumping->parent(), nullptr) << "the cover leaves at the end";
    }
}

TEST_F(Fades, FadeOutIsOpaqueOnItsLastFramesAndStoresAlphaUnclamped) {
    fade->action(target, ClassDamping::ACTION_EXTINCTION);
    steps(10);
    EXPECT_GT(fade->movieDumping->alpha(), 1.0);
    EXPECT_EQ(completed, 0);
    steps(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(Fades, TheCoverCatchesThePointerUnlessToldNot) {
    int clicks = 0;
    target->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event& e) {
        // The cover is a child of target, so a click on it can bubble up to this listener; only
        // clicks that hit the sprite itself count.
        if (e.target() == target.get()) ++clicks;
    });
    fade->action(target, ClassDamping::ACTION_APPEARANCE);
    runtime().queueClick(50, 50);
    steps(1);
    EXPECT_EQ(clicks, 0);
    framesUntilDone();
    completed = 0;
    fade->action(target, ClassDamping::ACTION_APPEARANCE, 0.07, false);
    runtime().queueClick(50, 50);
    steps(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Fades, DestroyStopsWithoutCompletionAndASecondFadeReplacesTheFirst) {
    fade->action(target, ClassDamping::ACTION_APPEARANCE, 0.07, false);
    steps(3);
    auto first = fade->movieDumping;
    // Three frames into the first fade, the new one takes the old cover off within the call and
    // then needs its own full 11 frames.
    fade->action(target, ClassDamping::ACTION_EXTINCTION);
    EXPECT_EQ(first->parent(), nullptr) << "the first cover must not outlive the screen";
    EXPECT_EQ(framesUntilDone(), 11);
    completed = 0;
    fade->action(target, ClassDamping::ACTION_EXTINCTION);
    steps(5);
    fade->destroy();
    // Five of the 11 frames have run, so 20 more would pass the end if the fade were still going.
    // TearDown calls destroy again, so a second call has to be accepted.
    steps(20);
    EXPECT_EQ(completed, 0);
}

TEST_F(Fades, PageLeavesAfterItsFadeOrAtOnceWhenTheFadeIsSwitchedOff) {
    auto page = std::make_shared<ClassBaseStructureGameElement>("credits");
    runtime().stage().addChild(page);
    int left = 0;
    page->addEventListener("GONE", [&](rt::Event&) { ++left; });
    // The switch lasts for one exit: extinction sends the event inside the call and turns
    // isShowDamping back on, so the next exit takes the 11-frame fade.
    page->isShowDamping = false;
    page->extinction("GONE");
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(page->isShowDamping);
    page->extinction("GONE");
    steps(10);
    EXPECT_EQ(left, 1);
    steps(1);
    EXPECT_EQ(left, 2);
    page->destroy();
    runtime().stage().removeChild(page.get());

    auto shown = std::make_shared<ClassBaseStructureGameElement>("credits", false);
    EXPECT_EQ(shown->movie->numChildren(), ClassBaseStructureGameElement("credits", false).movie->numChildren());
    EXPECT_FALSE(shown->fading());
}
