/*
 * Drives the single NE instance through the notices it listens to: activation, deactivation and
 * keys sent to the application, and QUIT sent over the event bus. Its effects are read from the
 * sound mixer, the stage's frame rate, its paused flag and the events it puts on the bus. Each
 * test gets a new stage at 30 frames per second, and calls init() after the stage is set, because
 * the rate found there is the one restored later. Time moves only when a test advances the manual
 * clock.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/Application.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Timer.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/services/Settings.h"
#include "runtime/services/SoundMixer.h"
#include "src/event/EventBroadcaster.h"
#include "src/event/GlobalEvent.h"
#include "src/mobile/StageReference.h"
#include "src/mobile/android/NE.h"

namespace {

class NETest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Clock::setMode(rt::Clock::Mode::Manual);
        rt::Clock::reset();
        stage = std::make_shared<rt::Stage>();
        stage->setFrameRate(30);
        StageReference::setStage(stage);
        // The type is kept with each id because removing a listener takes both.
        for (const char* type : {GlobalEvent::GAME_PAUSED, GlobalEvent::GAME_RESUME})
            ids.emplace_back(type, EventBroadcaster::getIns().addEventListener(type, [this](rt::Event& e) {
                // Noting the frame rate at the moment of delivery shows whether an event went out
                // before or after the rate was changed.
                bus.push_back(e.type() + "@" + std::to_string(stage->frameRate()));
            }));
    }
    // The listeners hold this fixture's address and the bus outlives it, so they have to go before
    // the fixture does.
    void TearDown() override {
        for (auto& [type, id] : ids) EventBroadcaster::getIns().removeEventListener(type, id);
    }
    static void send(const char* type) { rt::Application::instance().dispatchEvent(rt::Event(type)); }
    static void key(std::uint32_t code) {
        rt::KeyboardEvent e(rt::KeyboardEvent::KEY_DOWN, code);
        rt::Application::instance().dispatchEvent(e);
    }

    std::shared_ptr<rt::Stage> stage;
    std::vector<std::string> bus;
    std::vector<std::pair<std::string, rt::EventDispatcher::ListenerId>> ids;
};

}  // namespace

TEST_F(NETest, OneInstance) {
    EXPECT_EQ(&NE::getIns(), &NE::getIns());
    try {
        NE another;
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "NE ins exists already");
    }
}

TEST_F(NETest, BackgroundMutesAndFreezesThenFrontRestores) {
    rt::TraceCapture traces;
    NE::getIns().init();
    NE::getIns().init();  // a second start registers nothing twice
    EXPECT_EQ(NE::getIns().targetFrameRate(), 30);
    EXPECT_EQ(stage->frameRate(), 30);  // starting changes nothing
    EXPECT_EQ(rt::SoundMixer::globalVolume(), 1);

    send(rt::Event::DEACTIVATE);
    EXPECT_EQ(rt::SoundMixer::globalVolume(), 0);
    // The rate is lowered to a tiny value, the 1e-7 of the trace below, and not to 0.
    EXPECT_DOUBLE_EQ(stage->frameRate(), NE::kMinFrameRate);
    EXPECT_TRUE(NE::getIns().gamePaused);
    EXPECT_TRUE(traces.contains("---------------------in bgMode--_stage.frameRate-1e-7"));

    stage->setFrameRate(12);  // whatever happened meanwhile, front mode brings back the start's rate
    send(rt::Event::ACTIVATE);
    EXPECT_EQ(rt::SoundMixer::globalVolume(), 1);
    EXPECT_EQ(stage->frameRate(), 30);
    EXPECT_FALSE(NE::getIns().gamePaused);

    // Paused goes out while the old rate is set; resume after the rate is back.
    EXPECT_EQ(bus, (std::vector<std::string>{"game_paused@" + std::to_string(30.0), "game_resume@" + std::to_string(30.0)}));
}

TEST_F(NETest, HandlersDoNotTestTheState) {
    NE::getIns().init();
    send(rt::Event::ACTIVATE);
    send(rt::Event::DEACTIVATE);
    send(rt::Event::DEACTIVATE);
    // Each notice gives one event: resuming without a pause before it and pausing twice both go
    // through, so listeners on the bus must cope with repeats.
    ASSERT_EQ(bus.size(), 3u);
    // Both names are 11 characters long; the cut leaves off the recorded frame rate.
    EXPECT_EQ(bus[0].substr(0, 11), "game_resume");
    EXPECT_EQ(bus[1].substr(0, 11), "game_paused");
    EXPECT_EQ(bus[2].substr(0, 11), "game_paused");
}

TEST_F(NETest, NothingHappensBeforeInit) {
    send(rt::Event::DEACTIVATE);
    EXPECT_TRUE(bus.empty());
    EXPECT_EQ(stage->frameRate(), 30);
}

TEST_F(NETest, DesktopHomeKeyIsAnOrdinaryKey) {
    NE::getIns().init();
    key(NE::KEY_HOME);
    EXPECT_EQ(stage->frameRate(), 30);
    EXPECT_EQ(rt::SoundMixer::globalVolume(), 1);
    EXPECT_TRUE(bus.empty());

    rt::TraceCapture traces;
    // The Back key leaves a trace and nothing else: no pause goes out on the bus.
    key(NE::KEY_BACK);
    EXPECT_TRUE(traces.contains("BACKSPACE or BACK is pressed"));
    EXPECT_TRUE(bus.empty());

    // On a phone the Home button sends the game to the background until the next activation.
    rt::Settings::set(rt::Settings::PLATFORM, "android");
    // The platform was changed after init(), and the same key now acts, so the setting is looked
    // up when the key is pressed and not once at the start.
    key(NE::KEY_HOME);
    EXPECT_TRUE(NE::getIns().gamePaused);
    EXPECT_EQ(rt::SoundMixer::globalVolume(), 0);
}

TEST_F(NETest, QuitHoldsTheFirstExitNoticeThenRetriesUntilTheProgramEnds) {
    NE::getIns().init();
    auto& app = rt::Application::instance();
    EventBroadcaster::getIns().dispatchEvent(GlobalEvent(GlobalEvent::QUIT));
    EXPECT_FALSE(app.exitRequested());  // the first exiting notice was cancelled
    // The retry is due 100 ms after the cancelled exit: at 99 nothing may happen, and one more
    // millisecond brings it. Advancing the clock alone fires nothing; runDue() is what runs the
    // timers that have come due.
    rt::Clock::advance(99);
    rt::Timer::runDue();
    EXPECT_FALSE(app.exitRequested());
    rt::Clock::advance(1);
    rt::Timer::runDue();
    EXPECT_TRUE(app.exitRequested());
}
