#pragma once
// How forgiving a winning shot list is to a hand. A pointer aims to about a pixel at best and a
// person cannot press on an exact frame, so each aim is moved by a few pixels in each of the eight
// directions, and each press is made up to a few frames earlier or later (the shots after it moving
// with it), one change at a time; a fair list still wins with every such change.
#include <string>
#include <vector>

#include "tools/solver/ForkPool.h"
#include "tools/solver/LevelTrial.h"

class FairnessCheck {
public:
    struct Config {
        std::vector<double> nudges = {1, 2};  // pixels an aim is moved, in each of eight directions
        int shift = 5;                        // frames a press is moved, each way
        int horizon = 3000;                   // frames after the last press a run may take
    };
    struct ShotFigures {
        int nudged = 0, nudgedWins = 0;
        int shifted = 0, shiftedWins = 0;
    };
    struct Report {
        std::vector<ShotFigures> shots;
        int nudged() const;
        int nudgedWins() const;
        int shifted() const;
        int shiftedWins() const;
        bool fair() const { return nudgedWins() == nudged() && shiftedWins() == shifted(); }
        // "nudged 48/48, shifted 30/30" with the shots that fall short: "; shot 2: nudged 12/16".
        std::string summary() const;
    };

    FairnessCheck(LevelTrial& trial, ForkPool& pool, Config config);

    // The trial must stand at the level's frame 0.
    Report check(const std::vector<LevelTrial::Shot>& shots);

    // The eight directions times each distance.
    static std::vector<rt::Point> nudgesOf(const std::vector<double>& distances);

private:
    LevelTrial& trial_;
    ForkPool& pool_;
    Config config_;
};
