#include "runtime/core/Timer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "runtime/core/Clock.h"

namespace rt {
namespace {

// Running timers in the order they were started. Timers held by statics (pending timeouts, objects
// that live until the program ends) leave this list in their destructors at exit, whatever the
// order of static destruction, so the list itself is never destroyed.
std::vector<Timer*>& runningTimers() {
    static auto* r = new std::vector<Timer*>;
    return *r;
}

std::map<Timer::TimeoutId, std::shared_ptr<Timer>>& timeouts() {
    static std::map<Timer::TimeoutId, std::shared_ptr<Timer>> t;
    return t;
}
Timer::TimeoutId nextTimeout = 1;

double sanitiseDelay(double ms) { return std::isfinite(ms) && ms > 0 ? ms : 0; }

void unregister(Timer* t) {
    auto& r = runningTimers();
    r.erase(std::remove(r.begin(), r.end(), t), r.end());
}

}  // namespace

Timer::Timer(double delayMs, int repeatCount) : delay_(sanitiseDelay(delayMs)), repeatCount_(std::max(0, repeatCount)) {}

Timer::~Timer() { unregister(this); }

void Timer::start() {
    if (running_) return;
    running_ = true;
    nextDue_ = Clock::nowMs() + delay_;
    runningTimers().push_back(this);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    unregister(this);
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::setDelay(double ms) {
    delay_ = sanitiseDelay(ms);
    // A running timer starts its period again with the new delay.
    if (running_) nextDue_ = Clock::nowMs() + delay_;
}

void Timer::fire() {
    double now = Clock::nowMs();
    ++currentCount_;
    bool complete = repeatCount_ > 0 && currentCount_ >= repeatCount_;
    if (complete) {
        stop();
    } else {
        // Missed periods are dropped rather than fired in a burst.
        nextDue_ += delay_;
        if (nextDue_ <= now) nextDue_ = now + delay_;
    }
    dispatchEvent(Event(TIMER));
    if (complete) dispatchEvent(Event(TIMER_COMPLETE));
}

void Timer::runDue() {
    double now = Clock::nowMs();
    struct Due {
        Timer* timer;
        std::uint64_t serial;
        double due;
    };
    std::vector<Due> due;
    for (Timer* t : runningTimers())
        if (t->nextDue_ <= now) due.push_back({t, t->serial(), t->nextDue_});
    // Earliest first; timers due at the same time fire in the order they were started.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.due < b.due; });
    for (const Due& d : due) {
        // Each timer fires at most once per call; one stopped, restarted or destroyed by an earlier
        // listener is checked again first.
        auto& r = runningTimers();
        if (std::find(r.begin(), r.end(), d.timer) == r.end() || d.timer->serial() != d.serial) continue;
        if (!d.timer->running_ || d.timer->nextDue_ > now) continue;
        auto hold = d.timer->weak_from_this().lock();
        d.timer->fire();
    }
}

Timer::TimeoutId Timer::setTimeout(std::function<void()> fn, double delayMs) {
    TimeoutId id = nextTimeout++;
    auto timer = std::make_shared<Timer>(delayMs, 1);
    timer->addEventListener(TIMER, [id, fn = std::move(fn)](Event&) {
        // The timeout is gone before its function runs, so clearTimeout(id) inside it is harmless.
        auto keep = fn;
        timeouts().erase(id);
        if (keep) keep();
    });
    timeouts()[id] = timer;
    timer->start();
    return id;
}

void Timer::clearTimeout(TimeoutId id) {
    auto it = timeouts().find(id);
    if (it == timeouts().end()) return;
    it->second->stop();
    timeouts().erase(it);
}

}  // namespace rt
