/*
 * Runs the screens and overlays around the game on a headless runtime: the intro, the frame-rate
 * display, the pause overlay, the custom cursors and the idle figures of the preload screen. Time
 * passes only when a test steps the runtime, so effects are checked on exact frames, and queued
 * input acts on the next step. Overlay, cursor and sound state is static, which is why the fixture
 * sets up the sounds anew for each test and tears down in a fixed order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/app/Runtime.h"
#include "runtime/core/Clock.h"
#include "runtime/core/MainQueue.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/services/SoundChannel.h"
#include "runtime/services/SoundMixer.h"
#include "src/ActionsBeforeGame/ClassIntro.h"
#include "src/ActionsBeforeGame/FPS.h"
#include "src/shell/ApplicationAssetsIntro.h"
#include "src/shell/ApplicationAssetsPreload.h"
#include "src/shell/ClassMath.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassMouseCursor.h"
#include "src/shell/ClassPaused.h"
#include "runtime/input/InputRouter.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ClassSoundCompleted.h"
#include "src/shell/ControlSounds.h"
#include "src/shell/GameData.h"
#include "src/shell/kestrune.h"

namespace {

// Creates an asset holder and runs the main queue until it is ready, five rounds at most. It does
// not fail by itself: a holder that never loads comes back unready and shows in the caller's
// assertions.
template <class Holder>
std::shared_ptr<Holder> loaded() {
    auto h = std::make_shared<Holder>();
    h->init();
    for (int i = 0; i < 5 && !h->ready(); ++i) rt::MainQueue::run();
    return h;
}

class ShellOverlays : public ::testing::Test {
protected:
    void SetUp() override {
        installGameData();
        runtime = std::make_unique<rt::Runtime>();
        ClassSetDataGame::isSound = ClassSetDataGame::isMusic = true;
        ControlSounds::init();
        // One step lets the sound library's completion arrive. Before that ControlSounds is not
        // ready and the tests could not play anything.
        runtime->step();
        ASSERT_TRUE(ControlSounds::isReady);
    }
    void TearDown() override {
        // The overlay and the interface library go first, while the stage still exists. The
        // runtime is released last.
        ClassPaused::hide();
        kestrune::swfMoviesInterface.reset();
        rt::SoundMixer::stopAll();
        runtime.reset();
    }
    std::unique_ptr<rt::Runtime> runtime;
};

}  // namespace

TEST_F(ShellOverlays, IntroEndsOneFrameAfterItStartsWithoutBeingSeen) {
    auto holder = loaded<ApplicationAssetsIntro>();
    auto intro = std::make_shared<ClassIntro>(*holder);
    ASSERT_TRUE(intro->movieIntro());
    EXPECT_EQ(intro->numChildren(), 0);  // the clip is never added
    EXPECT_DOUBLE_EQ(intro->movieIntro()->x(), -60);
    EXPECT_DOUBLE_EQ(intro->movieIntro()->y(), -50);
    int finished = 0;
    intro->addEventListener(ClassIntro::FINISH, [&](rt::Event&) {
        ++finished;
        // Destroying the intro inside its own FINISH handler has to work, and it is also what
        // keeps the later frames from doing anything.
        intro->destroy();  // as the main class does, at once
    });
    runtime->stage().addChild(intro);
    intro->init();
    EXPECT_EQ(ClassMouseCursor::pointerShape(), ClassMouseCursor::Shape::Button);
    EXPECT_TRUE(runtime->input().wantsHandCursor());  // the window shows the hand everywhere
    int playing = rt::SoundMixer::playingCount();
    runtime->step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ClassMouseCursor::pointerShape(), ClassMouseCursor::Shape::Auto);
    EXPECT_FALSE(runtime->input().wantsHandCursor());
    // Sixty more frames go well past frame 15, where an intro left running starts a sound. The
    // unchanged count shows that destroy() stopped it.
    runtime->stepFrames(60);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(rt::SoundMixer::playingCount(), playing);  // no intro sound ever plays
}

TEST_F(ShellOverlays, IntroLeftRunningPlaysItsForcedSoundsAndEndsAgainAt108) {
    ClassSetDataGame::isSound = false;  // forced sounds play anyway
    auto holder = loaded<ApplicationAssetsIntro>();
    auto intro = std::make_shared<ClassIntro>(*holder);
    int finished = 0;
    // This handler only counts and does not destroy the intro, so the clip runs on and FINISH
    // comes twice: on the first frame and again at 108.
    intro->addEventListener(ClassIntro::FINISH, [&](rt::Event&) { ++finished; });
    intro->init();
    // The clip starts on frame 1, so 13 steps lead to 14, one more to 15, and 93 more to 108.
    runtime->stepFrames(13);  // frame 14
    int before = rt::SoundMixer::playingCount();
    runtime->step();          // frame 15: "b1"
    EXPECT_EQ(rt::SoundMixer::playingCount(), before + 1);
    runtime->stepFrames(93);  // frame 108
    EXPECT_EQ(finished, 2);
    runtime->stepFrames(120);  // the watch stopped
    EXPECT_EQ(finished, 2);
}

TEST_F(ShellOverlays, IntroWithoutItsClipEndsOnTheFirstFrame) {
    ApplicationAssetsIntro notLoaded;  // nothing can be found in a holder that never loaded
    auto intro = std::make_shared<ClassIntro>(notLoaded);
    EXPECT_FALSE(intro->movieIntro());
    int finished = 0;
    // FINISH must come even without a clip, since a listener waiting for it would otherwise never
    // go on. The pointer shape has to be released as well.
    intro->addEventListener(ClassIntro::FINISH, [&](rt::Event&) { ++finished; intro->destroy(); });
    intro->init();
    runtime->step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ClassMouseCursor::pointerShape(), ClassMouseCursor::Shape::Auto);
}

TEST_F(ShellOverlays, FpsSettlesOnTheCountedRate) {
    runtime->stage().setFrameRate(25);  // headless frames 40 ms apart
    auto fps = std::make_shared<FPS>();
    runtime->stage().addChild(fps);
    EXPECT_FALSE(fps->visible());
    EXPECT_DOUBLE_EQ(fps->x(), 7);
    EXPECT_DOUBLE_EQ(fps->scaleX(), 0.7);
    EXPECT_DOUBLE_EQ(fps->scaleY(), 0.8);
    EXPECT_EQ(fps->counterDisplay()->text(), "--");
    // A measure needs more than 1000 ms. 25 frames of 40 ms make exactly 1000, so it falls on the
    // 26th, at 1040 ms, with 25 frames counted: 25 / 1.04 = 24.04.
    runtime->stepFrames(25);  // 1000 ms: not yet strictly past the mark
    EXPECT_EQ(fps->output(), "--");
    runtime->step();
    EXPECT_EQ(fps->output().substr(0, 8), "FPS 24.0");
    EXPECT_NE(fps->output().find("\nM "), std::string::npos);
    // Three further measures of 26 frames each, so the last step lands exactly on one.
    runtime->stepFrames(26 * 3);
    EXPECT_NEAR(fps->lastMeasure(), 25 / 1.04, 1e-9);  // 25 frames over the 1.04 s since the last measure
    EXPECT_EQ(fps->output().substr(0, 8), "FPS 24.0");
    EXPECT_EQ(fps->counterDisplay()->text(), fps->output());

    ClassFlags::isShowFPS = true;
    // The flag is read when the display is created, so a new one is needed to see its effect.
    EXPECT_TRUE(std::make_shared<FPS>()->visible());
}

TEST_F(ShellOverlays, FpsKeepsItsDashesWhenTheFirstRateIsZero) {
    auto fps = std::make_shared<FPS>();
    // The very first step is already past the mark with no frame counted. The measured rate is 0,
    // and a rate of 0 does not replace the dashes.
    runtime->stage().setFrameRate(0.5);  // one frame lasts 2 s: nothing counted before the first measure
    runtime->step();
    EXPECT_EQ(fps->lastMeasure(), 0);
    EXPECT_EQ(fps->output(), "--");
}

TEST_F(ShellOverlays, PauseOverlayMutesAndAClickBringsTheMusicBack) {
    kestrune::swfMoviesInterface = loaded<ApplicationAssetsInterface>();
    auto parent = std::make_shared<rt::Sprite>();
    runtime->stage().addChild(parent);
    ControlSounds::playMusic("musGame", 1.1, 0);
    ControlSounds::playSound("fire", 1, 0);
    auto track = ControlSounds::registeredMusic("musGame");

    ClassPaused::hide();  // not shown: nothing happens
    EXPECT_FALSE(ClassPaused::isPaused);
    ClassPaused::show(*parent);
    // A second overlay would need a second click to go away, and hiding would lose track of one of
    // them.
    ClassPaused::show(*parent);  // no second overlay
    EXPECT_TRUE(ClassPaused::isPaused);
    EXPECT_EQ(parent->numChildren(), 1);
    EXPECT_FALSE(ControlSounds::registeredEffect("fire")->getIsSoundPlay());
    // The mute ramp goes from 1.1 to 0 in steps of 0.05, which is 22 steps and a closing frame.
    // The track keeps playing silently, so the music can come back without a restart.
    runtime->stepFrames(23);
    EXPECT_EQ(track->channel()->volume(), 0);
    EXPECT_TRUE(track->getIsSoundPlay());

    // The click is only queued here. It closes the overlay during the next step, which also starts
    // the ramp back to 1.1.
    runtime->queueClick(345, 230);
    runtime->step();
    EXPECT_FALSE(ClassPaused::isPaused);
    EXPECT_EQ(parent->numChildren(), 0);
    runtime->stepFrames(23);
    EXPECT_DOUBLE_EQ(track->channel()->volume(), 1.1);
    EXPECT_FALSE(ControlSounds::registeredEffect("fire")->getIsSoundPlay());  // effects are not resumed
}

TEST_F(ShellOverlays, CustomCursorsFollowThePointer) {
    ClassMouseCursor::createMouseCursorButton();
    ClassMouseCursor::createMouseCursorAuto();
    EXPECT_EQ(ClassMouseCursor::pointerShape(), ClassMouseCursor::Shape::Auto);

    auto a = std::make_shared<rt::MovieClip>(), b = std::make_shared<rt::MovieClip>();
    ClassMouseCursor::init({a, b}, runtime->stagePtr());
    EXPECT_FALSE(a->visible());
    EXPECT_EQ(a->parent(), &runtime->stage());
    // Cursors are numbered from 1 in the order given to init, so 2 is b and 3 does not exist.
    EXPECT_FALSE(ClassMouseCursor::getMovieCursor(3));
    ClassMouseCursor::showUserCusror(2);
    EXPECT_TRUE(b->visible());
    EXPECT_FALSE(ClassMouseCursor::systemPointerVisible());
    EXPECT_EQ(ClassMouseCursor::getTypeLastSelectedCursor(), ClassMouseCursor::USER_CURSOR);
    runtime->queuePointerMove(100, 120);
    runtime->step();
    EXPECT_DOUBLE_EQ(b->x(), 100);
    EXPECT_DOUBLE_EQ(b->y(), 120);
    // Hides the clip only. The system pointer stays hidden too until showMouseCursor brings it
    // back.
    ClassMouseCursor::setIsVisibleUserCursor(false);
    EXPECT_FALSE(b->visible());
    ClassMouseCursor::showMouseCursor();
    EXPECT_TRUE(ClassMouseCursor::systemPointerVisible());
    // The number of the last custom cursor outlives the switch to the system pointer, so the same
    // one can be chosen again, while the type tells which kind is in use now.
    EXPECT_EQ(ClassMouseCursor::getNumLastSelectedUserCursor(), 2);
    EXPECT_EQ(ClassMouseCursor::getTypeLastSelectedCursor(), ClassMouseCursor::MOUSE_CURSOR);
}

// The preload screen's two idle rats: each stays in its hole for its first wait (50 and 100 frames),
// then peeks out by chance, stays up 10 to 49 frames and down 200 to 349, rising on frames 2 to 6 and
// sinking on 7 to 11 of its clip.
TEST_F(ShellOverlays, PreloadIdleFiguresPeekOutAfterTheirWaitAndHideAgain) {
    auto holder = loaded<ApplicationAssetsPreload>();
    auto screen = ClassMath::getCopyMovie(holder, "preLoader");
    ASSERT_TRUE(screen);
    struct Figure {
        const char* name;
        int firstWait;
        std::shared_ptr<rt::MovieClip> clip;
        std::vector<int> rises, falls;  // frames on which the clip entered "start" and "down"
        // The clip's frame on the step before. Comparing with it records the entry into frame 2 or
        // 7 once, even if the clip stays there for several steps.
        int last = 1;
    };
    std::vector<Figure> figures = {{"idle1", 50, nullptr, {}, {}}, {"idle2", 100, nullptr, {}, {}}};
    for (auto& f : figures) {
        f.clip = screen->getChild<rt::MovieClip>(f.name);
        ASSERT_TRUE(f.clip) << f.name;
        EXPECT_EQ(f.clip->currentFrame(), 1);
    }
    // Waits and peeks are random, so no exact frames are expected. 4000 frames leave room for
    // several full cycles, and the checks below use only the lower bounds.
    for (int frame = 1; frame <= 4000; ++frame) {
        runtime->step();
        for (auto& f : figures) {
            int now = f.clip->currentFrame();
            if (now == 2 && f.last != 2) f.rises.push_back(frame);
            if (now == 7 && f.last != 7) f.falls.push_back(frame);
            // A clip may stand still, move on by one frame or jump to the start of its rise (2) or
            // its sinking (7). Any other jump means it left its two sequences.
            EXPECT_TRUE(now == f.last || now == f.last + 1 || now == 2 || now == 7) << f.name << " frame " << frame;
            f.last = now;
        }
    }
    for (const auto& f : figures) {
        SCOPED_TRACE(f.name);
        ASSERT_GE(f.rises.size(), 2u);
        ASSERT_GE(f.falls.size(), 1u);
        EXPECT_GT(f.rises[0], f.firstWait);
        // The figure starts hidden, so fall i always follows rise i, and rise i + 1 comes after
        // that. The last fall may have no rise after it yet.
        for (std::size_t i = 0; i < f.falls.size(); ++i) {
            EXPECT_GT(f.falls[i] - f.rises[i], 10) << "up for more than its pause of 10 to 49";
            if (i + 1 < f.rises.size()) EXPECT_GT(f.rises[i + 1] - f.falls[i], 200) << "down for more than 200 to 349";
        }
        // The subtraction is unsigned, so more falls than rises would wrap to a huge number and
        // fail as well.
        EXPECT_LE(f.rises.size() - f.falls.size(), 1u) << "rises and falls alternate";
        // Frame 6 ends the rise, 11 ends the sinking, and 1 is the untouched start.
        EXPECT_TRUE(f.last == 6 || f.last == 11 || f.last == 1) << "it stands still between moves";
    }
}
