#include "tools/solver/AimGrid.h"

#include <algorithm>
#include <cmath>

namespace {
// The pointer must end more than 50 whole pixels from the crossbow or the release cancels.
constexpr double kLeastReach = 52;

// Aim points are kept to a tenth of a pixel, so the written list is exactly the list searched.
double tenth(double v) { return std::round(v * 10) / 10; }

// A player's pointer stays on the field, so an aim goes no farther along its direction than the
// field's edge (690 by 460, kept a pixel inside).
double reachInField(const rt::Point& o, double dx, double dy, double reach) {
    const double lo = 1, right = 689, bottom = 459;
    if (dx > 1e-9) reach = std::min(reach, (right - o.x) / dx);
    if (dx < -1e-9) reach = std::min(reach, (lo - o.x) / dx);
    if (dy > 1e-9) reach = std::min(reach, (bottom - o.y) / dy);
    if (dy < -1e-9) reach = std::min(reach, (lo - o.y) / dy);
    return reach;
}
}  // namespace

AimGrid::AimGrid(std::vector<LevelTrial::Crossbow> crossbows, int holdFrames)
    : crossbows_(std::move(crossbows)), hold_(holdFrames) {}

double AimGrid::minPower(int i) const {
    double length = std::max(0.0, kLeastReach - crossbow(i).markDistance);
    return 100 + 250 * length / 350;
}

std::vector<double> AimGrid::powers(int i, int n) const {
    double lo = minPower(i) * minPower(i), hi = kPowerTop * kPowerTop;
    std::vector<double> out;
    for (int k = 0; k < n; ++k) out.push_back(std::sqrt(lo + (hi - lo) * k / std::max(1, n - 1)));
    return out;
}

double AimGrid::facing(int i) const {
    const rt::Point& f = crossbow(i).forward;
    return std::atan2(-f.y, f.x) * 180 / M_PI;
}

LevelTrial::Shot AimGrid::shot(const Aim& aim) const {
    const LevelTrial::Crossbow& c = crossbow(aim.crossbow);
    double a = aim.angle * M_PI / 180;
    double dx = std::cos(a), dy = -std::sin(a);
    double reach = std::max(kLeastReach, c.markDistance + (aim.power - 100) * 350 / 250);
    reach = std::max(kLeastReach, reachInField(c.origin, dx, dy, reach));
    LevelTrial::Shot s;
    s.frame = aim.frame;
    s.press = c.press;
    s.aim = {tenth(c.origin.x + dx * reach), tenth(c.origin.y + dy * reach)};
    s.holdFrames = hold_;
    return s;
}

LevelTrial::Shot AimGrid::noAim(int i, int frame) const {
    const LevelTrial::Crossbow& c = crossbow(i);
    LevelTrial::Shot s;
    s.frame = frame;
    s.press = c.press;
    s.aim = {tenth(c.origin.x + c.forward.x * kLeastReach), tenth(c.origin.y + c.forward.y * kLeastReach)};
    s.holdFrames = hold_;
    return s;
}
