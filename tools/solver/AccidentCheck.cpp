/*
 * Measures how often unaimed play wins a level. All random shot lists are drawn first, then
 * ForkPool plays them as separate jobs and the outcomes are tallied into a Report. A second round
 * plays one list per crossbow, made of nothing but the grid's straight, weakest shot. Both rounds
 * go through playList, which moves the trial on, so run loads the level before it hands out any
 * work.
 */
#include "tools/solver/AccidentCheck.h"

#include <cstdio>
#include <random>

namespace {
std::vector<LevelTrial::Crossbow> loadedCrossbows(LevelTrial& trial) {
    trial.load();
    return trial.crossbows();
}
}  // namespace

// grid_ needs the crossbows while the members are still being initialised, so the helper loads the
// level first; constructing the check therefore resets the trial.
AccidentCheck::AccidentCheck(LevelTrial& trial, ForkPool& pool, LevelTrial::Limits limits, int holdFrames)
    : trial_(trial), pool_(pool), limits_(limits), hold_(holdFrames), grid_(loadedCrossbows(trial), holdFrames) {}

// Returns the outcome of the last shot played, so a verdict ends the list early and an empty list
// gives a default ShotOutcome.
ShotOutcome AccidentCheck::playList(const std::vector<Aim>& aims, bool noAim) {
    ShotOutcome out;
    int frame = 2;
    for (const Aim& a : aims) {
        LevelTrial::Shot s = noAim ? grid_.noAim(a.crossbow, frame) : grid_.shot({a.crossbow, frame, a.angle, a.power});
        out = trial_.play({s}, limits_);
        if (out.won() || out.lost()) break;
        // The next press waits for the last outcome and for the pointer's hold to pass: after a
        // press at frame 10 held for 5, it comes at frame 16 or later.
        frame = std::max(out.endFrame + 1, s.frame + hold_ + 1);
    }
    return out;
}

AccidentCheck::Report AccidentCheck::run(int trials, std::uint32_t seed) {
    Report r;
    r.crossbows = grid_.count();
    if (grid_.count() == 0) return r;
    trial_.load();
    int cores = trial_.coreCount();

    // Every random number is drawn here, in order, before any worker starts.
    std::mt19937 random(seed);
    std::vector<std::vector<Aim>> lists(static_cast<std::size_t>(trials));
    for (auto& list : lists)
        for (int k = 0; k < cores; ++k) {
            Aim a;
            a.crossbow = int(random() % std::uint32_t(grid_.count()));
            // A crossbow facing 90 degrees gets an angle from 0 up to 180.
            a.angle = grid_.facing(a.crossbow) - 90 + 180 * std::uniform_real_distribution<double>(0, 1)(random);
            a.power = grid_.minPower(a.crossbow) + (AimGrid::kPowerTop - grid_.minPower(a.crossbow)) *
                                                       std::uniform_real_distribution<double>(0, 1)(random);
            list.push_back(a);
        }
    // Each worker starts from the fresh build and plays its whole list.
    auto outcomes = pool_.map(trials, [&](int t) { return playList(lists[std::size_t(t)], false); });
    r.trials = trials;
    for (const ShotOutcome& o : outcomes)
        if (o.won()) {
            ++r.wins;
            if (o.shotsFired == 1) ++r.firstShotWins;
        }

    auto still = pool_.map(grid_.count(), [&](int c) {
        // Only the crossbow is filled in, since noAim uses neither angle nor power.
        std::vector<Aim> list(static_cast<std::size_t>(cores));
        for (Aim& a : list) a.crossbow = c;
        return playList(list, true);
    });
    for (const ShotOutcome& o : still)
        if (o.won()) {
            ++r.noAimWins;
            if (o.shotsFired == 1) ++r.noAimFirstShotWins;
        }
    return r;
}

std::string AccidentCheck::Report::summary() const {
    char line[256];
    if (crossbows == 0) return "no crossbow";
    // Both percentages are shares of all trials, not of the wins; with no trials they print as 0.0
    // instead of dividing by zero.
    std::snprintf(line, sizeof line, "random %d/%d win (%.1f%%), %d on the first shot (%.1f%%); no aim: %s", wins, trials,
                  trials ? 100.0 * wins / trials : 0.0, firstShotWins, trials ? 100.0 * firstShotWins / trials : 0.0,
                  noAimWins == 0 ? "no win" : noAimFirstShotWins > 0 ? "WINS on the first shot" : "WINS");
    return line;
}
