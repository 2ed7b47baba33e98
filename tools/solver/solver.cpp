// Finds a shot list that wins a level, headless, and records it.
//
//   solver <level.xml | built-in number> [-o out.shots] [options]
//   solver --all <first>-<last> [--out-dir DIR] [options]
//   solver <level.xml | built-in number> --replay file.shots [--repeat N] [--trace N]
//
// Options:
//   --time-limit S      give up on a level after S seconds of search (default 900)
//   --jobs N            worker processes (default: one per core)
//   --beam B            partial shot lists kept from one shot to the next (default 3)
//   --angles N          directions of the coarse grid over the full circle (default 36)
//   --powers N          powers of the coarse grid (default 8)
//   --delays a,b,...    also press this many frames after the previous press (default 30)
//   --horizon N         frames a run may take after its last press (default 600)
//   --check-accidents   also fire random and unaimed shots and report how often they win
//   --trials N          random shot lists of the accident check (default 200)
//   --no-solve          only the accident check
//   --repeat N          (with --replay) replay N times in one process and compare the runs
//   --trace N           (with --replay) print the state the search judges every N frames
//
// The search runs the game's own frame loop with a fixed step and a seeded chance, so the same
// level and options give the same list every time; only the reported times vary.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "runtime/services/SoundMixer.h"
#include "src/PlayLevels/rats/LevelSource.h"
#include "src/shell/GameData.h"
#include "tools/solver/AccidentCheck.h"
#include "tools/solver/ForkPool.h"
#include "tools/solver/LevelTrial.h"
#include "tools/solver/ShotSearch.h"
#include "tools/solver/ShotsFile.h"

// fontconfig keeps its caches for the life of the process (text fields reach it through pango);
// a sanitizer build is told these are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

struct Options {
    std::string level, out, outDir, replay;
    int first = 0, last = -1;
    bool all = false, accidents = false, solve = true;
    int jobs = 0, trials = 200, repeat = 1, trace = 0;
    ShotSearch::Config search;
};

int usage() {
    std::fprintf(stderr,
                 "usage: solver <level.xml | number> [-o out.shots] [--time-limit S] [--jobs N] [--beam B]\n"
                 "              [--angles N] [--powers N]\n"
                 "              [--delays a,b] [--horizon N] [--check-accidents] [--trials N] [--no-solve]\n"
                 "       solver --all <first>-<last> [--out-dir DIR] [same options]\n"
                 "       solver <level.xml | number> --replay file.shots [--repeat N] [--trace N]\n");
    return 2;
}

bool parse(int argc, char** argv, Options& o) {
    for (int a = 1; a < argc; ++a) {
        std::string arg = argv[a];
        auto value = [&]() -> const char* { return a + 1 < argc ? argv[++a] : nullptr; };
        const char* v = nullptr;
        if (arg == "-o" && (v = value())) o.out = v;
        else if (arg == "--out-dir" && (v = value())) o.outDir = v;
        else if (arg == "--replay" && (v = value())) o.replay = v;
        else if (arg == "--time-limit" && (v = value())) o.search.timeLimit = std::atof(v);
        else if (arg == "--jobs" && (v = value())) o.jobs = std::atoi(v);
        else if (arg == "--beam" && (v = value())) o.search.beam = std::max(1, std::atoi(v));
        else if (arg == "--angles" && (v = value())) o.search.angles = std::max(4, std::atoi(v));
        else if (arg == "--powers" && (v = value())) o.search.powers = std::max(2, std::atoi(v));
        else if (arg == "--horizon" && (v = value())) o.search.limits.horizon = std::max(50, std::atoi(v));
        else if (arg == "--trials" && (v = value())) o.trials = std::max(1, std::atoi(v));
        else if (arg == "--repeat" && (v = value())) o.repeat = std::max(1, std::atoi(v));
        else if (arg == "--trace" && (v = value())) o.trace = std::max(1, std::atoi(v));
        else if (arg == "--delays" && (v = value())) {
            o.search.delays.clear();
            std::stringstream ss(v);
            std::string item;
            while (std::getline(ss, item, ','))
                if (int d = std::atoi(item.c_str()); d > 0) o.search.delays.push_back(d);
        } else if (arg == "--all" && (v = value())) {
            o.all = true;
            if (std::sscanf(v, "%d-%d", &o.first, &o.last) != 2) return false;
        } else if (arg == "--check-accidents") o.accidents = true;
        else if (arg == "--no-solve") o.solve = false;
        else if (!arg.empty() && arg[0] != '-' && o.level.empty()) o.level = arg;
        else return false;
    }
    return o.all ? o.level.empty() && o.first >= 1 && o.last >= o.first : !o.level.empty();
}

std::string robustness(const ShotSearch::Result& r) {
    char buf[160];
    if (r.robust()) {
        std::snprintf(buf, sizeof buf, "robust: all %d nudged lists (each aim moved 1 or 2 px) still win", r.nudges);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "fragile: %d of %d nudged lists (each aim moved 1 or 2 px) still win; by shot", r.nudgeWins, r.nudges);
    std::string text = buf;
    for (std::size_t i = 0; i < r.nudgeWinsPerShot.size(); ++i)
        text += (i ? ", " : " ") + std::to_string(r.nudgeWinsPerShot[i]) + "/" + std::to_string(ShotSearch::kNudgesPerShot);
    return text;
}

std::vector<std::string> header(const LevelSource& level, const ShotSearch::Result& r, int cores) {
    char a[160], b[160];
    std::snprintf(a, sizeof a, "LEVEL_WIN after %d frames, score at the verdict %.0f", r.outcome.endFrame, r.outcome.gameScore);
    std::snprintf(b, sizeof b, "search: %.1f s, %ld runs; %zu shots of %d cores", r.seconds, r.runs, r.shots.size(), cores);
    return {level.name + ", shot list found by the solver", a, b, robustness(r)};
}

// Solves one level; prints the result and writes the list. False when no list was found.
bool solveLevel(const LevelSource& level, const Options& o, ForkPool& pool, const std::string& outPath, ShotSearch::Result& result,
                int& cores) {
    LevelTrial trial(level.text, level.number);
    std::string reason;
    if (!trial.load(&reason)) {
        result.note = "not a level document: " + reason;
        return false;
    }
    cores = trial.coreCount();
    ShotSearch search(trial, pool, o.search);
    result = search.solve();
    if (!result.solved) return false;

    // The list must win again, at the same frame, when played from a fresh build in one run to the
    // verdict, as the replay test plays it.
    trial.load();
    std::string verdict = trial.runner().run(result.shots, result.shots.back().frame + 3000);
    if (verdict != "LEVEL_WIN" || trial.runner().frameNumber() != result.outcome.endFrame) {
        result.note = "the list did not replay alike (" + (verdict.empty() ? std::string("no verdict") : verdict) + " after " +
                      std::to_string(trial.runner().frameNumber()) + " frames)";
        result.solved = false;
        return false;
    }
    if (!outPath.empty()) {
        if (!ShotsFile::write(outPath, ShotsFile::text(header(level, result, cores), result.shots)))
            std::fprintf(stderr, "solver: cannot write %s\n", outPath.c_str());
    }
    return true;
}

void printAccidents(const LevelSource& level, const Options& o, ForkPool& pool) {
    LevelTrial trial(level.text, level.number);
    if (!trial.load()) return;
    AccidentCheck check(trial, pool, o.search.limits, o.search.holdFrames);
    auto report = check.run(o.trials, 20240u + std::uint32_t(level.number));
    std::printf("%s: %s\n", level.name.c_str(), report.summary().c_str());
    std::fflush(stdout);
}

int replay(const LevelSource& level, const Options& o) {
    std::string text = LevelSource::readText(o.replay);
    if (text.empty()) {
        std::fprintf(stderr, "solver: cannot read %s\n", o.replay.c_str());
        return 1;
    }
    LevelTrial trial(level.text, level.number);
    std::string reason;
    if (!trial.load(&reason)) {
        std::fprintf(stderr, "solver: not a level document: %s\n", reason.c_str());
        return 1;
    }
    // The same frame loop the replay test runs: one run to the verdict. Repeats in this process
    // show whether anything of an earlier run leaks into a later one.
    auto shots = ScenarioRunner::parseShots(text);
    std::string first;
    int firstFrames = 0, status = 0;
    for (int k = 0; k < o.repeat; ++k) {
        if (k > 0) trial.load();
        int limit = 3000 + (shots.empty() ? 0 : shots.back().frame);
        if (o.trace > 0) {
            // Frame by frame through the runner's own loop, saying how things stand now and then.
            trial.runner().run(shots, 0);
            while (trial.runner().verdict().empty() && trial.runner().frameNumber() < limit) {
                trial.runner().frame();
                if (trial.runner().frameNumber() % o.trace == 0) std::printf("  %s\n", trial.describe().c_str());
            }
        }
        std::string verdict = o.trace > 0 ? trial.runner().verdict() : trial.runner().run(shots, limit);
        int frames = trial.runner().frameNumber();
        std::printf("%s: %s after %d frames, score %.0f\n", level.name.c_str(), verdict.empty() ? "no verdict" : verdict.c_str(), frames,
                    trial.runner().scoreAtVerdict());
        if (k == 0) first = verdict, firstFrames = frames;
        if (verdict != "LEVEL_WIN") status = 1;
        if (verdict != first || frames != firstFrames) {
            std::printf("  run %d differs from run 1\n", k + 1);
            status = 1;
        }
    }
    std::fflush(stdout);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return usage();
    installGameData();
    // Sounds play silently and without an audio thread, so the process can be forked safely.
    rt::SoundMixer::open(rt::SoundMixer::Mode::Silent);
    int jobs = o.jobs > 0 ? o.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    ForkPool pool(jobs);

    if (!o.all) {
        LevelSource level = LevelSource::resolve(o.level);
        if (!level.error.empty()) {
            std::fprintf(stderr, "solver: %s\n", level.error.c_str());
            return 1;
        }
        if (!o.replay.empty()) return replay(level, o);
        int status = 0;
        if (o.solve) {
            ShotSearch::Result r;
            int cores = 0;
            if (solveLevel(level, o, pool, o.out, r, cores)) {
                std::printf("%s: solved with %zu shots, LEVEL_WIN after %d frames, score %.0f; %.1f s, %ld runs; %s\n",
                            level.name.c_str(), r.shots.size(), r.outcome.endFrame, r.outcome.gameScore, r.seconds, r.runs,
                            robustness(r).c_str());
                for (const auto& s : r.shots) std::printf("%s\n", ShotsFile::line(s).c_str());
            } else {
                std::printf("%s: not solved (%s); %.1f s, %ld runs\n", level.name.c_str(), r.note.c_str(), r.seconds, r.runs);
                status = 1;
            }
            std::fflush(stdout);
        }
        if (o.accidents) printAccidents(level, o, pool);
        if (pool.failures()) std::fprintf(stderr, "solver: %ld runs died in their worker\n", pool.failures());
        return status;
    }

    struct Row {
        int number;
        bool solved;
        std::size_t shots;
        int frames;
        std::string robust, note;
        double seconds;
    };
    std::vector<Row> rows;
    for (int n = o.first; n <= o.last; ++n) {
        LevelSource level = LevelSource::builtIn(n);
        if (!level.error.empty()) {
            rows.push_back({n, false, 0, 0, "", level.error, 0});
            continue;
        }
        std::string path;
        if (!o.outDir.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "/level_%02d.shots", n);
            path = o.outDir + name;
        }
        std::fprintf(stderr, "%s ...\n", level.name.c_str());
        ShotSearch::Result r;
        int cores = 0;
        bool ok = o.solve && solveLevel(level, o, pool, path, r, cores);
        if (o.solve)
            rows.push_back({n, ok, r.shots.size(), r.outcome.endFrame, ok ? std::to_string(r.nudgeWins) + "/" + std::to_string(r.nudges) : "",
                            ok ? "" : r.note, r.seconds});
        if (o.accidents) printAccidents(level, o, pool);
    }
    int failed = 0;
    if (o.solve) {
        std::printf("level  solved  shots  frames  robust  seconds  note\n");
        for (const Row& r : rows) {
            std::printf("%5d  %6s  %5zu  %6d  %6s  %7.1f  %s\n", r.number, r.solved ? "yes" : "NO", r.shots, r.frames, r.robust.c_str(),
                        r.seconds, r.note.c_str());
            if (!r.solved) ++failed;
        }
    }
    if (pool.failures()) std::fprintf(stderr, "solver: %ld runs died in their worker\n", pool.failures());
    return failed ? 1 : 0;
}
