/*
 * Plays random shot lists and counts the wins, the losses and the runs that reached neither. The
 * lists are all drawn in the calling process before the first run starts, so they follow from the
 * seed and the level and not from the order in which workers finish. Each run plays in its own
 * process copy, which leaves the trial here at frame 0.
 */
#include "tools/solver/EndingCheck.h"

#include <cmath>
#include <random>

#include "src/program/ShotList.h"

namespace {
constexpr int kHold = 3;
}  // namespace

EndingCheck::EndingCheck(LevelTrial& trial, ForkPool& pool, int framesAfterLastPress) : trial_(trial), pool_(pool), after_(framesAfterLastPress) {}

// The generator starts from state and leaves its next output there, so successive calls give
// different lists while one seed repeats the whole series. Without crossbows the list is empty.
std::vector<LevelTrial::Shot> EndingCheck::randomList(const std::vector<LevelTrial::Crossbow>& crossbows, int shots, std::uint32_t& state) {
    std::mt19937 random(state);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    std::vector<LevelTrial::Shot> list;
    int frame = 1 + int(uniform(1, 60));
    for (int k = 0; k < shots && !crossbows.empty(); ++k) {
        const LevelTrial::Crossbow& c = crossbows[random() % crossbows.size()];
        LevelTrial::Shot s;
        s.frame = frame;
        s.press = c.press;
        s.holdFrames = kHold;
        // Anywhere on the field, but beyond the 50 px within which a release cancels the shot.
        do {
            s.aim = {std::round(uniform(1, 689)), std::round(uniform(1, 459))};
        } while (std::hypot(s.aim.x - c.origin.x, s.aim.y - c.origin.y) < 55);
        list.push_back(s);
        // A press on frame 10 is released on 13, so the next one falls on frames 14 to 133 and two
        // shots cannot overlap.
        frame += kHold + 1 + int(uniform(0, 120));
    }
    state = random();
    return list;
}

EndingCheck::Report EndingCheck::run(int lists, std::uint32_t seed) {
    trial_.load();
    Report r;
    std::vector<std::vector<LevelTrial::Shot>> all;
    for (int i = 0; i < lists; ++i) all.push_back(randomList(trial_.crossbows(), trial_.coreCount(), seed));
    LevelTrial::Limits limits;
    limits.horizon = after_;
    limits.quietFrames = 1 << 30;  // only a verdict ends a run
    auto outcomes = pool_.map(lists, [&](int i) { return trial_.play(all[std::size_t(i)], limits); });
    for (int i = 0; i < lists; ++i) {
        const ShotOutcome& o = outcomes[std::size_t(i)];
        ++r.runs;
        if (o.won()) ++r.wins;
        else if (o.lost()) ++r.losses;
        else {
            ++r.open;
            r.openLists.push_back(ShotList::text({}, all[std::size_t(i)]));
        }
    }
    return r;
}
