#pragma once
// Whether a level always comes to an end, however it is played: random shot lists (any crossbow,
// an aim anywhere on the field, a press at a random frame after the previous release, every core
// fired), each run until its verdict or until a given number of frames after its last press. A run
// that reaches no verdict shows a level that may never finish: bodies that never come to rest, or
// a rat left waiting to die.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/solver/ForkPool.h"
#include "tools/solver/LevelTrial.h"

class EndingCheck {
public:
    struct Report {
        int runs = 0;
        int wins = 0, losses = 0, open = 0;  // open: no verdict by the cut-off
        std::vector<std::string> openLists;  // the lists that stayed open, for a look
    };

    EndingCheck(LevelTrial& trial, ForkPool& pool, int framesAfterLastPress);

    // Deterministic for a given seed. The trial must stand at the level's frame 0.
    Report run(int lists, std::uint32_t seed);

    // One random list of the given number of shots over these crossbows.
    static std::vector<LevelTrial::Shot> randomList(const std::vector<LevelTrial::Crossbow>& crossbows, int shots, std::uint32_t& state);

private:
    LevelTrial& trial_;
    ForkPool& pool_;
    int after_;
};
