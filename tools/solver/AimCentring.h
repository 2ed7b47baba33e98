#pragma once
// Moves a winning shot list toward the middle of its winning patches, so that it stands the slips
// of a hand (FairnessCheck). For one shot at a time, the rest of the list kept as it is, the aim
// is tried at every whole-pixel offset of a square around it, and the aim goes to the offset whose
// own nudges (the eight directions times each distance) win most often; then the press is tried
// at frames around its own (later shots moving with it) and goes to the frame whose shifts win most
// often. Moving one shot changes what the others meet, so the passes repeat while a shot moves, and
// the fairest list they came by is the one returned.
#include <vector>

#include "tools/solver/FairnessCheck.h"
#include "tools/solver/ForkPool.h"
#include "tools/solver/LevelTrial.h"

class AimCentring {
public:
    using Shot = LevelTrial::Shot;

    struct Config {
        FairnessCheck::Config fairness;  // the nudges and shifts a centred list should stand
        int radius = 10;                 // the aim is tried up to this many pixels away on each axis
        int frameReach = 12;             // the press is tried up to this many frames away
        int passes = 4;                  // at most this many rounds over the list
        LevelTrial::Limits limits;       // how a tried run is cut short
        bool showMaps = false;           // print each aim's map of wins ('#') and the rest ('.')
    };

    AimCentring(LevelTrial& trial, ForkPool& pool, Config config);

    // The trial must stand at the level's frame 0; the shots must win.
    std::vector<Shot> centre(std::vector<Shot> shots);
    long runs() const { return runs_; }

private:
    // Whether the list wins with shot i's aim moved by each offset.
    std::vector<bool> aimMap(const std::vector<Shot>& shots, std::size_t i, const std::vector<rt::Point>& offsets);
    // Whether the list wins with shot i and the later ones pressed d frames later, for each d.
    std::vector<bool> frameMap(const std::vector<Shot>& shots, std::size_t i, const std::vector<int>& shifts);
    bool centreAim(std::vector<Shot>& shots, std::size_t i);
    bool centreFrame(std::vector<Shot>& shots, std::size_t i);
    int earliestPress(const std::vector<Shot>& shots, std::size_t i) const;
    // The share of the list's nudged and shifted variants that win (FairnessCheck).
    double share(const std::vector<Shot>& shots);

    LevelTrial& trial_;
    ForkPool& pool_;
    Config config_;
    long runs_ = 0;
};
