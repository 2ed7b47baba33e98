#pragma once
// What one run of a shot list came to: the verdict, when it stopped, and the measures the search
// ranks unfinished runs by. Plain data, so it crosses a pipe from a worker process as bytes.
#include <cstdint>
#include <type_traits>

struct ShotOutcome {
    enum Verdict : int { None = 0, Win = 1, Lose = 2 };

    int verdict = None;
    int endFrame = 0;      // the frame the run stopped on (verdict, settled scene or frame cap)
    int settleFrame = 0;   // the first frame on which the scene was settled after the last shot
    bool settled = false;  // false: the frame cap came first
    int deadRats = 0;
    int doomedRats = 0;    // alive but certain or likely to die (infected, in pain, choking)
    int liveRats = 0;
    int shotsFired = 0;
    double progress = 0;   // the search's ranking of the run (higher is closer to a win)
    double gameScore = 0;  // the level's score at the verdict (or at the stop)
    double moved = 0;      // how far the level's loose bodies were moved, summed (each counted up to 150 px)
    double nearest = 1e9;  // the closest a fired core or a gas puff came to a live rat, in px
    std::uint64_t signature = 0;  // the scene at the stop, coarsely; tells different outcomes apart
    std::uint64_t ratsMask = 0;   // which rats are dead (bit i) and which doomed (bit 32 + i)

    bool won() const { return verdict == Win; }
    bool lost() const { return verdict == Lose; }
};

static_assert(std::is_trivially_copyable_v<ShotOutcome>);
