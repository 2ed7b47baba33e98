/*
 * Runs the runtime one step at a time and checks what a frame does with queued input, timers,
 * posted tasks, the display list and SDL window events. Tests build a Runtime, put sprites from
 * button() on its stage, queue work and call step; listeners write to locals captured by
 * reference, which the assertions then read. Without options the runtime is headless and its clock
 * moves one nominal frame per step, so elapsed time is exact. Application is a singleton that
 * outlives a test, so what a test changes there has to be put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/core/Clock.h"
#include "runtime/core/MainQueue.h"
#include "runtime/core/Timer.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/input/InputRouter.h"

using namespace rt;

namespace {

// The rectangle is drawn from the sprite's own origin and then placed by x and y, so a local mouse
// position is the stage position minus (x, y).
std::shared_ptr<Sprite> button(double x, double y, double w, double h, std::uint32_t color = 0x3366CC) {
    auto s = std::make_shared<Sprite>();
    s->setX(x);
    s->setY(y);
    s->graphics().beginFill(color);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

}  // namespace

TEST(Runtime, HeadlessStepsDeliverAQueuedClick) {
    Runtime rt;
    EXPECT_TRUE(rt.headless());
    EXPECT_EQ(Runtime::current(), &rt);
    EXPECT_EQ(InputRouter::current(), &rt.input());
    auto b = button(100, 100, 80, 40);
    rt.stage().addChild(b);
    std::vector<std::string> log;
    b->addEventListener(MouseEvent::MOUSE_OVER, [&](Event&) { log.push_back("over"); });
    b->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { log.push_back("down"); });
    b->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        log.push_back("click " + std::to_string(int(static_cast<MouseEvent&>(e).localX)));
    });
    // No pointer move is queued, yet "over" comes first: the click carries its own position. Its
    // local x is 120 - 100 = 20.
    rt.queueClick(120, 110);
    EXPECT_TRUE(log.empty());  // queued until the next step
    rt.step();
    EXPECT_EQ(log, (std::vector<std::string>{"over", "down", "click 20"}));
}

TEST(Runtime, OneFrameRunsInputTimersTasksThenEnterFrame) {
    Runtime rt;
    std::vector<std::string> order;
    auto s = std::make_shared<Sprite>();
    rt.stage().addChild(s);
    rt.stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event&) { order.push_back("key"); });
    s->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("enterFrame"); });
    // One step at 30 frames a second advances the clock by about 33 ms, so a 1 ms timeout falls
    // due within the same step.
    Timer::setTimeout([&] { order.push_back("timer"); }, 1);
    MainQueue::post([&] { order.push_back("task"); });
    rt.queueKeyDown(82);
    rt.step();
    EXPECT_EQ(order, (std::vector<std::string>{"key", "timer", "task", "enterFrame"}));
    s->removeAllEventListeners();
}

TEST(Runtime, ManualClockMovesOneFramePerStep) {
    Runtime rt;
    double t0 = Clock::nowMs();
    // 30 steps at the default 30 frames a second make 1000 ms; 60 more at 60 make another 1000.
    rt.stepFrames(30);
    EXPECT_NEAR(Clock::nowMs() - t0, 1000, 1e-6);
    rt.stage().setFrameRate(60);
    rt.stepFrames(60);
    EXPECT_NEAR(Clock::nowMs() - t0, 2000, 1e-6);
}

TEST(Runtime, NearZeroFrameRateStopsFramesButNotTimers) {
    Runtime rt;
    int frames = 0, ticks = 0;
    auto s = std::make_shared<Sprite>();
    s->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    Timer t(100);
    t.addEventListener(Timer::TIMER, [&](Event&) { ++ticks; });
    t.start();
    rt.stage().setFrameRate(1e-7);
    rt.stepFrames(30);  // a second of nominal frames
    EXPECT_EQ(frames, 0);
    // A 100 ms timer fits ten times into the second; asking for nine leaves room for rounding at
    // the last tick.
    EXPECT_GE(ticks, 9);
    rt.stage().setFrameRate(30);
    // Restoring the rate must give a frame on the very next step, not after the huge period of the
    // old rate.
    rt.step();
    EXPECT_EQ(frames, 1);
    s->removeAllEventListeners();
}

TEST(Runtime, ScreenDroppedInsideItsOwnFrameHandler) {
    Runtime rt;
    std::shared_ptr<Sprite> screen = button(0, 0, 690, 460);
    rt.stage().addChild(screen);
    std::weak_ptr<Sprite> watch = screen;
    int frames = 0;
    screen->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        if (++frames == 11) {  // the last frame of a fade-out
            // The stage's reference and then the test's own go while the sprite is still
            // dispatching. The weak pointer later shows that nothing else kept it, and the count
            // stays at 11 although 15 steps ran.
            rt.stage().removeChild(screen);
            screen.reset();
        }
    });
    rt.stepFrames(15);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(frames, 11);
}

TEST(Runtime, RendersTheStageIntoABitmap) {
    Runtime rt;
    rt.stage().addChild(button(100, 100, 50, 50, 0xFF0000));
    auto hidden = button(300, 100, 50, 50, 0x0000FF);
    hidden->setVisible(false);
    rt.stage().addChild(hidden);
    auto bmp = rt.renderToBitmap();
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->width(), 690);
    EXPECT_EQ(bmp->height(), 460);
    EXPECT_EQ(bmp->getPixel32(125, 125), 0xFFFF0000u);
    EXPECT_EQ(bmp->getPixel32(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(bmp->getPixel32(325, 125), 0xFFFFFFFFu);
}

TEST(Runtime, WindowEventsAreMappedThroughTheLetterbox) {
    // The dummy video driver gives a real (invisible) window: SDL events pushed here come back
    // through the runtime's own event loop.
    RuntimeOptions o;
    o.headless = false;
    o.windowWidth = 1380;
    // The smaller ratio wins: 1380 / 690 = 2, while 1000 / 460 is about 2.17. The picture is 920
    // high, which leaves 80 to split.
    o.windowHeight = 1000;  // scale 2, bars of 40 above and below
    Runtime rt(o);
    auto b = button(100, 100, 80, 40);
    rt.stage().addChild(b);
    std::vector<std::string> log;
    b->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        log.push_back("click " + std::to_string(int(m.stageX)) + "," + std::to_string(int(m.stageY)));
    });
    rt.stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        log.push_back("key " + std::to_string(static_cast<KeyboardEvent&>(e).keyCode));
    });
    rt.stage().addEventListener(KeyboardEvent::KEY_UP, [&](Event& e) {
        log.push_back("up " + std::to_string(static_cast<KeyboardEvent&>(e).keyCode));
    });
    Application::instance().clearExitRequest();
    int deactivations = 0;
    auto id = Application::instance().addEventListener(Event::DEACTIVATE, [&](Event&) { ++deactivations; });

    auto push = [](SDL_Event ev) { SDL_PushEvent(&ev); };
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    // Window to stage: x is 240 / 2 = 120, and y is (260 - 40) / 2 = 110.
    ev.button.x = 240;
    ev.button.y = 260;
    push(ev);
    ev.type = SDL_MOUSEBUTTONUP;
    push(ev);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_R;
    key.key.keysym.sym = SDLK_r;
    push(key);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    rt.step();
    // No key-up event was pushed: "up 82" comes from the focus loss, which releases keys still
    // held.
    EXPECT_EQ(log, (std::vector<std::string>{"click 120,110", "key 82", "up 82"}));
    EXPECT_EQ(deactivations, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    rt.step();
    EXPECT_TRUE(Application::instance().exitRequested());
    EXPECT_EQ(rt.run(), 0);  // returns at once: exit was asked
    Application::instance().clearExitRequest();
    Application::instance().notifyActivate();
    // The listener refers to a local counter, so it must be gone before the test returns.
    Application::instance().removeEventListener(Event::DEACTIVATE, id);
}
