#pragma once
// How often a level falls to shots that do not aim: random shots (any crossbow, any direction in
// the half-plane it faces, any power) fired core after core, each once the scene has settled, and
// the "no aim" shot (the weakest release just beyond 50 px, straight ahead) fired the same way.
#include <cstdint>
#include <string>

#include "tools/solver/AimGrid.h"
#include "tools/solver/ForkPool.h"
#include "tools/solver/LevelTrial.h"

class AccidentCheck {
public:
    struct Report {
        int trials = 0;
        int wins = 0;        // random lists that win the level
        int firstShotWins = 0;  // of those, won before a second core was fired
        int noAimWins = 0;   // crossbows whose "no aim" list wins
        int noAimFirstShotWins = 0;
        int crossbows = 0;
        // One line: "random 2/200 win (1.0%), 0 on the first shot; no aim: no win".
        std::string summary() const;
    };

    AccidentCheck(LevelTrial& trial, ForkPool& pool, LevelTrial::Limits limits, int holdFrames);

    // Deterministic for a given seed.
    Report run(int trials, std::uint32_t seed);

private:
    ShotOutcome playList(const std::vector<Aim>& aims, bool noAim);

    LevelTrial& trial_;
    ForkPool& pool_;
    LevelTrial::Limits limits_;
    int hold_;
    AimGrid grid_;
};
