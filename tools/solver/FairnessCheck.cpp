/*
 * Replays a shot list with one small change at a time and counts how many of the changed runs
 * still win. For each shot, the variants move its aim by a nudge or its press by some frames, and
 * they all fork from one run that has already played the earlier shots. The figures are kept for
 * each shot, and the report adds them up and points out the shots that fall short.
 */
#include "tools/solver/FairnessCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
template <class F>
int sum(const std::vector<FairnessCheck::ShotFigures>& v, F f) {
    int n = 0;
    for (const auto& s : v) n += f(s);
    return n;
}
}  // namespace

int FairnessCheck::Report::nudged() const { return sum(shots, [](const ShotFigures& s) { return s.nudged; }); }
int FairnessCheck::Report::nudgedWins() const { return sum(shots, [](const ShotFigures& s) { return s.nudgedWins; }); }
int FairnessCheck::Report::shifted() const { return sum(shots, [](const ShotFigures& s) { return s.shifted; }); }
int FairnessCheck::Report::shiftedWins() const { return sum(shots, [](const ShotFigures& s) { return s.shiftedWins; }); }

std::string FairnessCheck::Report::summary() const {
    char line[96];
    std::snprintf(line, sizeof line, "nudged %d/%d, shifted %d/%d", nudgedWins(), nudged(), shiftedWins(), shifted());
    std::string text = line;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const ShotFigures& s = shots[i];
        // A shot whose variants all won adds nothing, so a fair list gives the totals alone.
        if (s.nudgedWins == s.nudged && s.shiftedWins == s.shifted) continue;
        std::snprintf(line, sizeof line, "; shot %zu: nudged %d/%d, shifted %d/%d", i + 1, s.nudgedWins, s.nudged, s.shiftedWins, s.shifted);
        text += line;
    }
    return text;
}

FairnessCheck::FairnessCheck(LevelTrial& trial, ForkPool& pool, Config config) : trial_(trial), pool_(pool), config_(std::move(config)) {}

std::vector<rt::Point> FairnessCheck::nudgesOf(const std::vector<double>& distances) {
    std::vector<rt::Point> out;
    for (double d : distances)
        for (int k = 0; k < 8; ++k) {
            // Steps of 45 degrees. For k = 1 and d = 2 the cosine and sine, about 0.71, both round
            // to 1 and give (2, 2); for k = 2 the result is (0, 2).
            double a = k * M_PI / 4;
            // Diagonals move by d on both axes, as a pointer off by a pixel each way is.
            double dx = std::round(std::cos(a)) * d, dy = std::round(std::sin(a)) * d;
            out.push_back({dx, dy});
        }
    return out;
}

FairnessCheck::Report FairnessCheck::check(const std::vector<LevelTrial::Shot>& shots) {
    trial_.load();
    Report report;
    LevelTrial::Limits limits;
    limits.horizon = config_.horizon;
    limits.quietFrames = 1 << 30;  // judged by the verdict only: a fair list must win, not merely settle
    const auto nudges = nudgesOf(config_.nudges);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // The frame after the previous release: no press of this shot can come before it.
        const int earliest = i == 0 ? 1 : shots[i - 1].frame + std::max(1, shots[i - 1].holdFrames) + 1;
        std::vector<std::vector<LevelTrial::Shot>> tails;
        std::vector<bool> isShift;
        for (const rt::Point& d : nudges) {
            std::vector<LevelTrial::Shot> tail(shots.begin() + long(i), shots.end());
            tail[0].aim.x += d.x;
            tail[0].aim.y += d.y;
            tails.push_back(tail);
            isShift.push_back(false);
        }
        // A press on frame 40 held for 3 frames makes 44 the earliest frame for the next shot, so
        // a shot on 46 moves back by at most 2. Shifts beyond that are left out and not counted as
        // failures.
        for (int d = -config_.shift; d <= config_.shift; ++d) {
            if (d == 0 || shots[i].frame + d < earliest) continue;
            std::vector<LevelTrial::Shot> tail(shots.begin() + long(i), shots.end());
            // The whole tail moves, so only the gap before this shot changes and the later gaps
            // stay as they were.
            for (auto& s : tail) s.frame += d;
            tails.push_back(tail);
            isShift.push_back(true);
        }
        // The shared run has to stop before the earliest press among the variants, which may lie
        // before the shot's own frame. If a variant presses on 44, the prefix is played up to
        // frame 43.
        int firstPress = shots[i].frame;
        for (const auto& t : tails) firstPress = std::min(firstPress, t.front().frame);
        std::vector<LevelTrial::Shot> prefix(shots.begin(), shots.begin() + long(i));
        auto outcomes = pool_.branch([&] { trial_.advance(prefix, firstPress - 1); }, int(tails.size()),
                                     [&](int k) { return trial_.play(tails[std::size_t(k)], limits); });
        ShotFigures f;
        for (std::size_t k = 0; k < tails.size(); ++k) {
            if (isShift[k]) {
                ++f.shifted;
                f.shiftedWins += outcomes[k].won();
            } else {
                ++f.nudged;
                f.nudgedWins += outcomes[k].won();
            }
        }
        report.shots.push_back(f);
    }
    return report;
}
