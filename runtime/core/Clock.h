#pragma once
// The millisecond clock of the runtime. In headless runs the caller moves it; in a window it follows
// the system clock. getTimer() is the milliseconds since the runtime started.
#include <cstdint>

namespace rt {

class Clock {
public:
    enum class Mode { Manual, System };
    static void setMode(Mode m);
    static Mode mode();
    // Milliseconds since start (wraps at 2^32 like a 32-bit counter).
    static std::uint32_t getTimer();
    // Precise time in milliseconds since start.
    static double nowMs();
    // Manual mode: moves the clock forward.
    static void advance(double ms);
    // Manual mode: back to zero (tests).
    static void reset();
};

inline std::uint32_t getTimer() { return Clock::getTimer(); }

}  // namespace rt
