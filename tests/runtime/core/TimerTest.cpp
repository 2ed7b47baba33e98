/*
 * Drives timers with a clock moved by hand, so due times are exact and no test waits in real time.
 * SetUp() puts the shared static clock at zero in manual mode; frames() then advances it and calls
 * Timer::runDue(), which fires the listeners of the timers that have come due. A timer does
 * nothing until start() and a later run. The last test forks, because it has to watch a whole
 * process end.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Clock.h"
#include "runtime/core/Timer.h"

using namespace rt;

namespace {

class Timers : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setMode(Clock::Mode::Manual);
        // Without this a test would begin at the time the previous one reached, and getTimer()
        // would not start at 0.
        Clock::reset();
    }
    // Moves the clock in frame-sized steps, running due timers after each, as the frame loop does.
    void frames(int n, double ms = 1000.0 / 30) {
        for (int i = 0; i < n; ++i) {
            Clock::advance(ms);
            Timer::runDue();
        }
    }
};

}  // namespace

TEST_F(Timers, ManualClockMovesOnlyWhenAdvanced) {
    EXPECT_EQ(getTimer(), 0u);
    Clock::advance(33.4);
    Clock::advance(33.4);
    // getTimer() cuts 66.8 down to whole milliseconds, while the clock keeps the fraction, so
    // uneven frame steps add up without loss.
    EXPECT_EQ(getTimer(), 66u);
    EXPECT_DOUBLE_EQ(Clock::nowMs(), 66.8);
    Clock::advance(-100);  // never backwards
    EXPECT_DOUBLE_EQ(Clock::nowMs(), 66.8);
}

TEST_F(Timers, SwitchingModesNeverGoesBack) {
    Clock::advance(5000);
    Clock::setMode(Clock::Mode::System);
    // System time carries on from the 5000 ms reached by hand instead of starting over.
    EXPECT_GE(Clock::nowMs(), 5000);
    Clock::setMode(Clock::Mode::Manual);
    EXPECT_GE(Clock::nowMs(), 5000);
}

TEST_F(Timers, OneShotFiresOnceWhenDueThenCompletes) {
    auto t = std::make_shared<Timer>(200, 1);
    std::vector<std::string> log;
    t->addEventListener(Timer::TIMER, [&](Event&) { log.push_back("timer " + std::to_string(getTimer())); });
    t->addEventListener(Timer::TIMER_COMPLETE, [&](Event&) { log.push_back("complete"); });
    t->start();
    frames(5, 39.9);  // 199.5 ms: not yet
    EXPECT_TRUE(log.empty());
    // Now at 200.5 ms, past the delay of 200; the log shows the truncated 200.
    frames(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"timer 200", "complete"}));
    EXPECT_FALSE(t->running());
    frames(20);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Timers, RepeatingTimerCountsAndCanBeStoppedAndReset) {
    Timer t(100, 3);
    int ticks = 0, completes = 0;
    t.addEventListener(Timer::TIMER, [&](Event&) { ++ticks; });
    t.addEventListener(Timer::TIMER_COMPLETE, [&](Event&) { ++completes; });
    t.start();
    // Ticks come at 100, 200 and 300 ms. The third reaches the repeat count, so the timer
    // completes and the remaining 200 ms bring nothing.
    frames(10, 50);  // 500 ms
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t.currentCount(), 3);

    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
    t.setRepeatCount(0);  // for ever
    t.start();
    // 200 ms give two more ticks. reset() cleared the timer's own count but not the local ticks,
    // hence 3 + 2 = 5 at the end.
    frames(4, 50);
    t.stop();
    frames(10, 50);
    EXPECT_EQ(ticks, 5);
}

TEST_F(Timers, AtMostOneTickPerRunAndMissedPeriodsAreDropped) {
    Timer t(10);
    int ticks = 0;
    t.addEventListener(Timer::TIMER, [&](Event&) { ++ticks; });
    t.start();
    // Each frame of 33.3 ms spans three periods of 10 ms, yet brings one tick.
    frames(3, 1000.0 / 30);
    EXPECT_EQ(ticks, 3);
    frames(1, 5000);  // a long stall: one tick, not five hundred
    EXPECT_EQ(ticks, 4);
}

TEST_F(Timers, DueTimersFireEarliestFirst) {
    std::vector<std::string> log;
    Timer late(30, 1), early(10, 1), same(30, 1);
    late.addEventListener(Timer::TIMER, [&](Event&) { log.push_back("late"); });
    early.addEventListener(Timer::TIMER, [&](Event&) { log.push_back("early"); });
    same.addEventListener(Timer::TIMER, [&](Event&) { log.push_back("same"); });
    late.start();
    early.start();
    same.start();
    // At 40 ms all three are due. The order follows the due times, 10 before 30, and equal times
    // keep the order of start().
    frames(1, 40);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "late", "same"}));
}

TEST_F(Timers, ListenersMayStopOrDestroyOtherTimersAndThemselves) {
    auto a = std::make_shared<Timer>(10, 1);
    auto b = std::make_shared<Timer>(10, 1);
    int bTicks = 0;
    a->addEventListener(Timer::TIMER, [&](Event&) { b.reset(); });  // destroys a timer due in the same run
    b->addEventListener(Timer::TIMER, [&](Event&) { ++bTicks; });
    // Starting a first matters: with equal due times it fires first, and its listener destroys b
    // before b's turn in the same run.
    a->start();
    b->start();
    frames(1);
    EXPECT_EQ(bTicks, 0);

    std::shared_ptr<Timer> self = std::make_shared<Timer>(10, 1);
    std::weak_ptr<Timer> watch = self;
    // Drops the last owner while the timer's own listener is running. The capture is by reference,
    // so the listener holds no ownership that would keep the timer alive.
    self->addEventListener(Timer::TIMER, [&](Event&) { self.reset(); });
    self->start();
    frames(1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(Timers, TimerStartedInsideARunWaitsForTheNextOne) {
    Timer zero(0, 1), chained(0, 1);
    int chainedTicks = 0;
    zero.addEventListener(Timer::TIMER, [&](Event&) { chained.start(); });
    chained.addEventListener(Timer::TIMER, [&](Event&) { ++chainedTicks; });
    zero.start();
    // The clock stands still between both runs, so chained is due as soon as it starts. Holding it
    // for the next run keeps zero-delay timers that start each other from looping within one run.
    Timer::runDue();
    EXPECT_EQ(chainedTicks, 0);
    Timer::runDue();
    EXPECT_EQ(chainedTicks, 1);
}

TEST_F(Timers, SetTimeoutAndClearTimeout) {
    std::vector<std::string> log;
    Timer::setTimeout([&] { log.push_back("3 s"); }, 3000);
    auto cancelled = Timer::setTimeout([&] { log.push_back("never"); }, 100);
    Timer::TimeoutId selfClearing = 0;
    // The id is assigned only after setTimeout() returns, so the callback must capture it by
    // reference; a copy would still be 0.
    selfClearing = Timer::setTimeout([&] {
        log.push_back("self");
        Timer::clearTimeout(selfClearing);  // harmless inside its own call
    }, 50);
    Timer::clearTimeout(cancelled);
    Timer::clearTimeout(987654);  // unknown: nothing
    frames(30, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "3 s"}));
}

TEST_F(Timers, DelayChangesRestartThePeriod) {
    Timer t(1000);
    int ticks = 0;
    t.addEventListener(Timer::TIMER, [&](Event&) { ++ticks; });
    t.start();
    frames(1, 900);
    // The new period counts from 900 ms and ends at 1100: nothing at 1050, one tick at 1110.
    t.setDelay(200);
    frames(1, 150);
    EXPECT_EQ(ticks, 0);
    frames(1, 60);
    EXPECT_EQ(ticks, 1);
    t.setDelay(-5);  // nonsense delays become 0
    EXPECT_EQ(t.delay(), 0);
}

// A program may end while timers still run: a pending timeout, or a timer held by an object that
// lives until the end (made before any timer ran). Their ends at exit must find the running list
// still there.
TEST_F(Timers, TheProgramEndsCleanlyWithTimersStillRunning) {
    // Empties the output buffers before the fork; otherwise the child would inherit pending text
    // and print it a second time when it exits.
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        static std::shared_ptr<Timer> heldToTheEnd = std::make_shared<Timer>(500);
        Timer::setTimeout([] {}, 1000);
        heldToTheEnd->start();
        // std::exit() runs the static destructors, which is the stage under test. A crash there
        // reaches the parent through waitpid().
        std::exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program did not end cleanly: status " << status;
}
