#pragma once
// The game's one source of chance (shard spin, idle picks, puff drift, coin flips...). It starts from
// the system's entropy; headless replays and the solver seed it so a level plays the same every time.
#include <cstdint>

class GameRandom {
public:
    // A number in [0, 1).
    static double next();
    // True or false, even odds.
    static bool coin() { return next() < 0.5; }
    static void seed(std::uint32_t value);
};
