/*
 * Gives one time reading from either the steady clock or a hand-moved counter, carrying the value
 * across when the mode changes.
 */
#include "runtime/core/Clock.h"

#include <chrono>
#include <cmath>

namespace rt {
namespace {

struct State {
    Clock::Mode mode = Clock::Mode::System;
    // Taken when the state is first used, which is therefore time zero.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double systemOffset = 0;  // added to the system reading, so switching modes never jumps back
    double manualMs = 0;
};
State& state() {
    static State s;
    return s;
}

double systemMs() {
    auto d = std::chrono::steady_clock::now() - state().start;
    return std::chrono::duration<double, std::milli>(d).count() + state().systemOffset;
}

}  // namespace

void Clock::setMode(Mode m) {
    State& s = state();
    if (m == s.mode) return;
    if (m == Mode::Manual) {
        s.manualMs = systemMs();
    } else {
        // systemMs() includes the offset, so it is cleared before measuring. With manual time 500
        // and 2000 ms elapsed, the offset becomes -1500 and time continues from 500.
        s.systemOffset = 0;
        s.systemOffset = s.manualMs - systemMs();
    }
    s.mode = m;
}

Clock::Mode Clock::mode() { return state().mode; }

double Clock::nowMs() { return state().mode == Mode::Manual ? state().manualMs : systemMs(); }

std::uint32_t Clock::getTimer() {
    double ms = std::floor(nowMs());
    // Written this way round so that NaN also gives 0.
    if (!(ms > 0)) return 0;
    return static_cast<std::uint32_t>(std::fmod(ms, 4294967296.0));
}

void Clock::advance(double ms) {
    if (state().mode == Mode::Manual && std::isfinite(ms) && ms > 0) state().manualMs += ms;
}

void Clock::reset() {
    state().manualMs = 0;
}

}  // namespace rt
