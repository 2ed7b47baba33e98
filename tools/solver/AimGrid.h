#pragma once
// Turns an aim (which crossbow, the press frame, a direction and a power) into the press and drag
// points of a shot, the way a player would pull the crossbow: the pointer goes out from the
// crossbow along the direction, as far as the power needs (power = 100 + 250 * length / 350 from
// where the core starts), and always beyond the 50 px within which a release cancels, but never
// past the field's edge, where a player's pointer cannot follow.
#include <vector>

#include "tools/solver/LevelTrial.h"

struct Aim {
    int crossbow = 0;
    int frame = 2;
    double angle = 0;    // degrees, counter-clockwise from the right, on screen (0 right, 90 up)
    double power = 100;  // the crossbow's power scale
};

class AimGrid {
public:
    static constexpr double kPowerTop = 340;  // enough to cross the field or reach its top

    AimGrid(std::vector<LevelTrial::Crossbow> crossbows, int holdFrames);

    LevelTrial::Shot shot(const Aim& aim) const;
    // The weakest release that still fires, straight the way the crossbow faces.
    LevelTrial::Shot noAim(int crossbow, int frame) const;
    // The weakest power a shot can have (its pointer just beyond 50 px).
    double minPower(int crossbow) const;
    // n powers from the weakest to kPowerTop, evenly spread in reach (the square of the power).
    std::vector<double> powers(int crossbow, int n) const;
    // The angle the crossbow faces.
    double facing(int crossbow) const;
    int count() const { return int(crossbows_.size()); }
    const LevelTrial::Crossbow& crossbow(int i) const { return crossbows_[std::size_t(i)]; }

private:
    std::vector<LevelTrial::Crossbow> crossbows_;
    int hold_;
};
