#pragma once
// Wall-clock timers on the main thread, run by the frame loop when due.
// A Timer dispatches "timer" each time its delay passes, and "timerComplete" after repeatCount
// ticks (0 repeats for ever). setTimeout/clearTimeout wrap a one-shot timer around a function.
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/events/EventDispatcher.h"

namespace rt {

class Timer : public EventDispatcher {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets currentCount back to 0.
    void reset();
    bool running() const { return running_; }
    int currentCount() const { return currentCount_; }
    double delay() const { return delay_; }
    void setDelay(double ms);
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n) { repeatCount_ = n; }

    // Fires every due timer (the frame loop calls this each frame, and tests may call it).
    static void runDue();

    using TimeoutId = std::uint64_t;
    static TimeoutId setTimeout(std::function<void()> fn, double delayMs);
    static void clearTimeout(TimeoutId id);

private:
    void fire();
    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    bool running_ = false;
    double nextDue_ = 0;
};

}  // namespace rt
