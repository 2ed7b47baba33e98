// The play pass of a built-in level, headless, like with like: every displayed frame of the
// level's recorded win (its shots fired through the pointer) is timed whole, and inside it the
// physics engine's step on the same world, which the level marks as the profile section
// "world step". The game's own work of a pass is the rest: the objects' updates, their
// reactions, the timelines and every other listener of the frame (no drawing: headless frames
// draw nothing).
//
//   bench_play_pass_bench [--level N] [--runs R]
//
// Level 30, the heaviest of the set, by default; the level is played R times (5) from its start to
// its win, restarted with the restart key as a player restarts it. Prints, per pass, the median
// and the 95th percentile of the whole pass, of the step and of the game's own work, over all the
// frames and over the busiest two seconds, and the ratio of the game's own work to the step.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/app/Runtime.h"
#include "runtime/core/Profile.h"
#include "src/program/GameSession.h"
#include "src/program/LevelReplay.h"
#include "src/program/LevelSource.h"
#include "src/program/ScratchFolder.h"
#include "src/program/ShotList.h"
#include "tests/support/RecordedSolutions.h"

namespace {

struct Pass {
    double whole = 0, step = 0;  // microseconds
    double own() const { return whole - step; }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p / 100 * double(v.size() - 1) + 0.5))];
}

void report(const char* what, const std::vector<Pass>& passes) {
    std::vector<double> whole, step, own;
    double sumStep = 0, sumOwn = 0;
    for (const Pass& p : passes) {
        whole.push_back(p.whole);
        step.push_back(p.step);
        own.push_back(p.own());
        sumStep += p.step;
        sumOwn += p.own();
    }
    std::printf("%s (%zu passes):\n", what, passes.size());
    std::printf("  whole pass      median %8.1f us   p95 %8.1f us\n", percentile(whole, 50), percentile(whole, 95));
    std::printf("  engine step     median %8.1f us   p95 %8.1f us\n", percentile(step, 50), percentile(step, 95));
    std::printf("  the game's own  median %8.1f us   p95 %8.1f us\n", percentile(own, 50), percentile(own, 95));
    std::printf("  the game's own work / the step: %.2fx (medians), %.2fx (totals)\n",
                percentile(step, 50) > 0 ? percentile(own, 50) / percentile(step, 50) : 0, sumStep > 0 ? sumOwn / sumStep : 0);
}

}  // namespace

int main(int argc, char** argv) {
    int level = 30, runs = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--level")) level = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
    }
    std::vector<Shot> shots = RecordedSolutions::shots(level);
    if (shots.empty()) {
        std::fprintf(stderr, "play_pass_bench: no shots in %s\n", RecordedSolutions::path(level).c_str());
        return 1;
    }

    ScratchFolder store("rats-bench");
    LevelSource source = LevelSource::builtInLevel(level);
    GameSession game(source.sessionOptions(store.path()));
    LevelReplay run(game);
    if (!source.reach(game) || !run.attach()) {
        std::fprintf(stderr, "play_pass_bench: level %d did not start\n", level);
        return 1;
    }
    rt::ProfileSection& step = rt::Profile::section("world step");
    std::vector<std::vector<Pass>> plays;
    const int limit = shots.back().frame + 600;
    for (int r = 0; r < runs; ++r) {
        if (r > 0) {
            // The restart key, as a player restarts the level.
            game.runtime().queueKeyDown(82);
            game.step();
            game.runtime().queueKeyUp(82);
            auto old = game.playLevel();
            for (int i = 0; i < 300 && game.playLevel() == old; ++i) game.step();
            for (int i = 0; i < 300 && !game.playLevel(); ++i) game.step();
            if (!run.attach()) {
                std::fprintf(stderr, "play_pass_bench: the restart did not come\n");
                return 1;
            }
        }
        run.setShots(shots);
        std::vector<Pass> passes;
        while (run.verdict().empty() && run.frameNumber() < limit) {
            std::uint64_t stepBefore = step.nanoseconds;
            auto t0 = std::chrono::steady_clock::now();
            run.frame();
            auto t1 = std::chrono::steady_clock::now();
            passes.push_back({std::chrono::duration<double, std::micro>(t1 - t0).count(), double(step.nanoseconds - stepBefore) / 1000});
        }
        if (r == 0) std::printf("level %d: %s\n", level, run.summary().c_str());
        plays.push_back(std::move(passes));
    }

    // Every frame of every play; and the busiest two seconds (60 frames) of the plays, frame by
    // frame the fastest of the runs, so a stall of the machine does not count.
    std::vector<Pass> all;
    std::size_t frames = plays.front().size();
    for (auto& p : plays) {
        all.insert(all.end(), p.begin(), p.end());
        frames = std::min(frames, p.size());
    }
    std::vector<Pass> best(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        best[f] = plays.front()[f];
        for (auto& p : plays)
            if (p[f].whole < best[f].whole) best[f] = p[f];
    }
    std::size_t window = std::min<std::size_t>(60, frames), from = 0;
    double most = -1;
    for (std::size_t i = 0; i + window <= frames; ++i) {
        double sum = 0;
        for (std::size_t k = i; k < i + window; ++k) sum += best[k].whole;
        if (sum > most) most = sum, from = i;
    }
    report("every frame of the level", all);
    // Where the totals go beyond the medians: the costliest frames of the fastest run of each.
    std::vector<std::size_t> byCost(frames);
    for (std::size_t f = 0; f < frames; ++f) byCost[f] = f;
    std::sort(byCost.begin(), byCost.end(), [&](std::size_t a, std::size_t b) { return best[a].own() > best[b].own(); });
    std::printf("  the costliest frames (the game's own work, step):");
    for (std::size_t k = 0; k < std::min<std::size_t>(6, frames); ++k)
        std::printf(" %zu: %.0f us, %.0f us;", byCost[k] + 1, best[byCost[k]].own(), best[byCost[k]].step);
    std::printf("\n");
    char what[96];
    std::snprintf(what, sizeof what, "the busiest two seconds, frames %zu-%zu", from + 1, from + window);
    report(what, std::vector<Pass>(best.begin() + long(from), best.begin() + long(from + window)));
    return 0;
}
