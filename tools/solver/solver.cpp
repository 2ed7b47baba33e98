// Finds a shot list that wins a level, headless, and records it.
//
//   solver <level.xml | built-in number> [-o out.shots] [options]
//   solver --all <first>-<last> [--out-dir DIR] [options]
//   solver <level.xml | built-in number> --replay file.shots [--repeat N] [--trace N]
//   solver <level.xml | built-in number> --polish file.shots [-o out.shots] [options]
//   solver <level.xml | built-in number> --map x0,y0,x1,y1,step [--prefix file.shots] [--press x,y] [--frame F]
//   solver --table <first>-<last> --solutions DIR [--endings N] [--nudges a,b] [--shift N]
//
// --table checks the recorded lists DIR/level_NN.shots of built-in levels: each must win; every
// aim moved by the nudges in eight directions and every press moved up to --shift frames must
// still win (levels 1 to 10 teach, and take --teach-nudges); and N random shot lists (any aim on
// the field, random press frames, every core fired) must each reach a verdict within 3000 frames
// after their last press. It prints a row per level and exits 1 when any of that fails.
//
// --polish starts from a given winning list instead of searching: its aims and presses are moved
// to the middle of their winning patches (AimCentring), and it is written as a found list.
//
// --map fires one more shot after the prefix list (none by default) from the crossbow nearest the
// press point (the first crossbow by default), at frame F (default: 2, or 30 frames after the
// prefix's last press), at every aim point of the rectangle on a grid of the given step, and
// prints the rectangle: '#' the level is won, '+' a rat more died, else a digit for how far the
// loose bodies were moved (in 50 px, a body that broke or left counting 100 px), or '.'.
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
//   --nudges a,b,...    pixels a winning list's aims must stand being moved by (default 1,2)
//   --teach-nudges a,.. the same for levels 1 to 10 (default 1,2,3,4)
//   --shift N           frames a winning list's presses must stand being moved by (default 5)
//   --endings N         (with --table) random lists per level that must each end (default 100)
//   --centre-radius N   pixels around a found aim its centring tries (default 10)
//   --maps              print the centring's maps of winning aims
//
// The search plays the game itself, headless, as `rats --replay` does: the level reached through
// its screens, the shots through the pointer, with a fixed step and a seeded chance, so the same
// level and options give the same list every time; only the reported times vary. Every level is
// played in a process of its own.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include <fstream>

#include "runtime/core/StopSignal.h"
#include "src/program/FreshProcess.h"
#include "src/program/LevelSource.h"
#include "src/program/ShotList.h"
#include "tools/solver/AccidentCheck.h"
#include "tools/solver/EndingCheck.h"
#include "tools/solver/FairnessCheck.h"
#include "tools/solver/ForkPool.h"
#include "tools/solver/LevelTrial.h"
#include "tools/solver/ShotSearch.h"


namespace {

struct Options {
    std::string level, out, outDir, replay, solutions, polish, prefix;
    std::vector<double> map, press;
    int frame = 0;
    int first = 0, last = -1;
    bool all = false, table = false, accidents = false, solve = true;
    int jobs = 0, trials = 200, repeat = 1, trace = 0, endings = 100;
    std::vector<double> nudges = {1, 2}, teachNudges = {1, 2, 3, 4};
    ShotSearch::Config search;

    // Levels 1 to 10 teach: their lists must stand larger slips of the hand.
    FairnessCheck::Config fairnessFor(double level) const {
        FairnessCheck::Config f = search.fairness;
        f.nudges = level >= 1 && level <= 10 ? teachNudges : nudges;
        return f;
    }
};

std::vector<double> numbers(const char* text) {
    std::vector<double> out;
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ','))
        if (double d = std::atof(item.c_str()); d > 0) out.push_back(d);
    return out;
}

// Any numbers, zero and negative ones too.
std::vector<double> coordinates(const char* text) {
    std::vector<double> out;
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) out.push_back(std::atof(item.c_str()));
    return out;
}

int usage() {
    std::fprintf(stderr,
                 "usage: solver <level.xml | number> [-o out.shots] [--time-limit S] [--jobs N] [--beam B]\n"
                 "              [--angles N] [--powers N]\n"
                 "              [--delays a,b] [--horizon N] [--check-accidents] [--trials N] [--no-solve]\n"
                 "       solver --all <first>-<last> [--out-dir DIR] [same options]\n"
                 "       solver <level.xml | number> --replay file.shots [--repeat N] [--trace N]\n"
                 "       solver <level.xml | number> --polish file.shots [-o out.shots] [same options]\n"
                 "       solver <level.xml | number> --map x0,y0,x1,y1,step [--prefix file.shots] [--press x,y] [--frame F]\n"
                 "       solver --table <first>-<last> --solutions DIR [--endings N] [--nudges a,b] [--teach-nudges a,b] [--shift N]\n");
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
        else if (arg == "--polish" && (v = value())) o.polish = v;
        else if (arg == "--centre-radius" && (v = value())) o.search.centreRadius = std::max(1, std::atoi(v));
        else if (arg == "--maps") o.search.showMaps = true;
        else if (arg == "--map" && (v = value())) o.map = coordinates(v);
        else if (arg == "--prefix" && (v = value())) o.prefix = v;
        else if (arg == "--press" && (v = value())) o.press = coordinates(v);
        else if (arg == "--frame" && (v = value())) o.frame = std::atoi(v);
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
        } else if ((arg == "--all" || arg == "--table") && (v = value())) {
            (arg == "--all" ? o.all : o.table) = true;
            if (std::sscanf(v, "%d-%d", &o.first, &o.last) != 2) return false;
        } else if (arg == "--solutions" && (v = value())) o.solutions = v;
        else if (arg == "--nudges" && (v = value())) o.nudges = numbers(v);
        else if (arg == "--teach-nudges" && (v = value())) o.teachNudges = numbers(v);
        else if (arg == "--shift" && (v = value())) o.search.fairness.shift = std::max(0, std::atoi(v));
        else if (arg == "--endings" && (v = value())) o.endings = std::max(0, std::atoi(v)); else if (arg == "--check-accidents") o.accidents = true;
        else if (arg == "--no-solve") o.solve = false;
        else if (!arg.empty() && arg[0] != '-' && o.level.empty()) o.level = arg;
        else return false;
    }
    if (o.table) return o.level.empty() && !o.all && !o.solutions.empty() && o.first >= 1 && o.last >= o.first;
    if (!o.polish.empty()) return !o.all && !o.level.empty() && o.replay.empty();
    return o.all ? o.level.empty() && o.first >= 1 && o.last >= o.first : !o.level.empty();
}

std::string robustness(const ShotSearch::Result& r) {
    return std::string(r.robust() ? "fair: " : "fragile: ") + r.fairness.summary();
}

std::vector<std::string> header(const LevelSource& level, const ShotSearch::Result& r, int cores) {
    char a[160], b[160];
    std::snprintf(a, sizeof a, "LEVEL_WIN after %d frames, score at the verdict %.0f", r.outcome.endFrame, r.outcome.gameScore);
    std::snprintf(b, sizeof b, "search: %.1f s, %ld runs; %zu shots of %d cores", r.seconds, r.runs, r.shots.size(), cores);
    return {level.name + ", shot list found by the solver", a, b, robustness(r)};
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return bool(out);
}

// Solves the trial's level (or polishes the list given with --polish); prints the result and writes
// the list. False when no list was found.
bool solveLevel(LevelTrial& trial, const LevelSource& level, const Options& o, ForkPool& pool, const std::string& outPath,
                ShotSearch::Result& result, int& cores) {
    cores = trial.coreCount();
    ShotSearch::Config config = o.search;
    config.fairness = o.fairnessFor(level.number);
    ShotSearch search(trial, pool, config);
    result = o.polish.empty() ? search.solve() : search.polish(ShotList::parse(LevelSource::readText(o.polish)));
    if (!result.solved) return false;

    // The list must win again, at the same frame, in one run to the verdict, as the replay plays it.
    ShotOutcome again = pool.map(1, [&](int) {
        ShotOutcome out;
        LevelReplay& run = trial.replay();
        run.setShots(result.shots);
        run.run(result.shots.back().frame + 3000);
        out.verdict = run.verdict() == "LEVEL_WIN" ? ShotOutcome::Win : run.verdict().empty() ? ShotOutcome::None : ShotOutcome::Lose;
        out.endFrame = run.verdict().empty() ? run.frameNumber() : run.verdictFrame();
        return out;
    }).front();
    if (!again.won() || again.endFrame != result.outcome.endFrame) {
        result.note = std::string("the list did not replay alike (") + (again.won() ? "LEVEL_WIN" : again.lost() ? "LEVEL_LOSE" : "no verdict") +
                      " after " + std::to_string(again.endFrame) + " frames)";
        result.solved = false;
        return false;
    }
    if (!outPath.empty() && !writeText(outPath, ShotList::text(header(level, result, cores), result.shots)))
        std::fprintf(stderr, "solver: cannot write %s\n", outPath.c_str());
    return true;
}

void printAccidents(LevelTrial& trial, const LevelSource& level, const Options& o, ForkPool& pool) {
    AccidentCheck check(trial, pool, o.search.limits, o.search.holdFrames);
    auto report = check.run(o.trials, 20240u + std::uint32_t(level.number));
    std::printf("%s: %s\n", level.name.c_str(), report.summary().c_str());
    std::fflush(stdout);
}

// One row of the table: the recorded list's replay, its fairness and the random lists' endings.
std::string tableRow(const LevelSource& level, const Options& o, ForkPool& pool) {
    char path[64];
    std::snprintf(path, sizeof path, "/level_%02d.shots", int(level.number));
    auto shots = ShotList::parse(LevelSource::readText(o.solutions + path));
    LevelTrial trial(level);
    std::string reason;
    if (!trial.load(&reason)) return "FAIL " + reason;
    std::string verdict = "no list";
    int frame = 0;
    double score = 0;
    if (!shots.empty()) {
        LevelTrial::Limits once;
        once.horizon = 3000;
        once.quietFrames = 1 << 30;
        ShotOutcome r = pool.map(1, [&](int) { return trial.play(shots, once); }).front();
        verdict = r.won() ? "win" : r.lost() ? "LOSE" : "OPEN";
        frame = r.endFrame;
        score = r.gameScore;
    }
    FairnessCheck::Config fair = o.fairnessFor(level.number);
    FairnessCheck::Report f = verdict == "win" ? FairnessCheck(trial, pool, fair).check(shots) : FairnessCheck::Report{};
    EndingCheck::Report e = EndingCheck(trial, pool, 3000).run(o.endings, 7000u + std::uint32_t(level.number));
    bool ok = verdict == "win" && f.fair() && e.open == 0;
    char row[256];
    std::snprintf(row, sizeof row, "%s %4s %5d %5.0f  %3d/%-3d %3d/%-3d  open %d/%d (won %d, lost %d)", ok ? "ok  " : "FAIL",
                  verdict.c_str(), frame, score, f.nudgedWins(), f.nudged(), f.shiftedWins(), f.shifted(), e.open, e.runs, e.wins, e.losses);
    std::string text = row;
    if (!f.fair() && verdict == "win") text += "\n      " + f.summary();
    for (std::size_t i = 0; i < e.openLists.size() && i < 2; ++i) text += "\n      open list:\n" + e.openLists[i];
    return text;
}

int table(const Options& o, ForkPool& pool) {
    std::printf("level  check  list frame score  nudged   shifted  endings\n");
    int failed = 0;
    for (int n = o.first; n <= o.last && !rt::StopSignal::pending(); ++n) {
        LevelSource level = LevelSource::builtInLevel(n);
        auto row = FreshProcess::run([&] { return tableRow(level, o, pool); });
        std::string text = row.value_or("FAIL the level's process died");
        if (text.rfind("ok", 0) != 0) ++failed;
        std::printf("%5d  %s\n", n, text.c_str());
        std::fflush(stdout);
    }
    if (pool.failures()) std::fprintf(stderr, "solver: %ld runs died in their worker\n", pool.failures());
    return failed ? 1 : 0;
}

// The outcome of one more shot over a rectangle of aim points, as characters.
int mapShot(const LevelSource& level, const Options& o, ForkPool& pool) {
    if (o.map.size() != 5 || o.map[4] <= 0) return usage();
    LevelTrial trial(level);
    std::string reason;
    if (!trial.load(&reason)) {
        std::fprintf(stderr, "solver: %s\n", reason.c_str());
        return 1;
    }
    std::vector<LevelTrial::Shot> prefix = o.prefix.empty() ? std::vector<LevelTrial::Shot>{} : ShotList::parse(LevelSource::readText(o.prefix));
    LevelTrial::Shot shot;
    shot.press = trial.crossbows().empty() ? rt::Point{0, 0} : trial.crossbows().front().press;
    if (o.press.size() == 2) shot.press = {o.press[0], o.press[1]};
    shot.frame = o.frame > 0 ? o.frame : prefix.empty() ? 2 : prefix.back().frame + 30;
    LevelTrial::Limits limits;
    ShotOutcome before = pool.map(1, [&](int) { return trial.play(prefix, limits); }).front();
    std::vector<rt::Point> aims;
    int columns = 0;
    for (double y = o.map[1]; y <= o.map[3]; y += o.map[4]) {
        columns = 0;
        for (double x = o.map[0]; x <= o.map[2]; x += o.map[4], ++columns) aims.push_back({x, y});
    }
    auto outcomes = pool.branch([&] { trial.advance(prefix, shot.frame - 1); }, int(aims.size()), [&](int k) {
        LevelTrial::Shot s = shot;
        s.aim = aims[std::size_t(k)];
        return trial.play({s}, limits);
    });
    std::printf("%s: one more shot at frame %d from %.0f,%.0f after %zu shots (%d rats dead before it)\n", level.name.c_str(), shot.frame,
                shot.press.x, shot.press.y, prefix.size(), before.deadRats);
    for (std::size_t k = 0; k < aims.size(); k += std::size_t(columns)) {
        std::string row;
        for (int c = 0; c < columns; ++c) {
            const ShotOutcome& r = outcomes[k + std::size_t(c)];
            int moved = std::min(9, int(r.moved / 50));
            row += r.won() ? '#' : r.deadRats > before.deadRats ? '+' : moved > 0 ? char('0' + moved) : '.';
        }
        std::printf("%4.0f %s\n", aims[k].y, row.c_str());
    }
    return 0;
}

int replay(const LevelSource& level, const Options& o) {
    std::string text = LevelSource::readText(o.replay);
    if (text.empty()) {
        std::fprintf(stderr, "solver: cannot read %s\n", o.replay.c_str());
        return 1;
    }
    LevelTrial trial(level);
    std::string reason;
    if (!trial.load(&reason)) {
        std::fprintf(stderr, "solver: %s\n", reason.c_str());
        return 1;
    }
    // One run to the verdict, as `rats --replay` plays it; repeats, each from the level's frame 0
    // in a copy of this process, show whether the game plays the same every time.
    auto shots = ShotList::parse(text);
    const int limit = 3000 + (shots.empty() ? 0 : shots.back().frame);
    auto runs = FreshProcess::map(
        o.repeat,
        [&](int) {
            LevelReplay& run = trial.replay();
            run.setShots(shots);
            if (o.trace > 0) {
                while (run.verdict().empty() && run.frameNumber() < limit) {
                    run.frame();
                    if (run.frameNumber() % o.trace == 0) std::printf("  %s\n", trial.describe().c_str());
                }
            }
            run.run(limit);
            return run.summary();
        },
        1);
    int status = 0;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        std::string line = runs[k].value_or("lost run");
        std::printf("%s: %s\n", level.name.c_str(), line.c_str());
        if (line.rfind("LEVEL_WIN", 0) != 0) status = 1;
        if (k > 0 && line != runs[0].value_or("")) {
            std::printf("  run %zu differs from run 1\n", k + 1);
            status = 1;
        }
    }
    std::fflush(stdout);
    return status;
}

}  // namespace

int solverMain(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return usage();
    int jobs = o.jobs > 0 ? o.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    ForkPool pool(jobs);
    if (o.table) return table(o, pool);

    if (!o.all) {
        LevelSource level = LevelSource::resolve(o.level);
        if (!level.error.empty()) {
            std::fprintf(stderr, "solver: %s\n", level.error.c_str());
            return 1;
        }
        if (!o.replay.empty()) return replay(level, o);
        if (!o.map.empty()) return mapShot(level, o, pool);
        LevelTrial trial(level);
        std::string reason;
        if (!trial.load(&reason)) {
            std::fprintf(stderr, "solver: %s\n", reason.c_str());
            return 1;
        }
        int status = 0;
        if (o.solve) {
            ShotSearch::Result r;
            int cores = 0;
            if (solveLevel(trial, level, o, pool, o.out, r, cores)) {
                std::printf("%s: solved with %zu shots, LEVEL_WIN after %d frames, score %.0f; %.1f s, %ld runs; %s\n",
                            level.name.c_str(), r.shots.size(), r.outcome.endFrame, r.outcome.gameScore, r.seconds, r.runs,
                            robustness(r).c_str());
                for (const auto& s : r.shots) std::printf("%s\n", ShotList::line(s).c_str());
            } else {
                std::printf("%s: not solved (%s); %.1f s, %ld runs\n", level.name.c_str(), r.note.c_str(), r.seconds, r.runs);
                status = 1;
            }
            std::fflush(stdout);
        }
        if (o.accidents) printAccidents(trial, level, o, pool);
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
        // One line of text, so a row crosses the pipe from the level's process.
        std::string encode() const {
            std::ostringstream s;
            s << number << ' ' << solved << ' ' << shots << ' ' << frames << ' ' << seconds << ' ' << (robust.empty() ? "-" : robust) << ' '
              << note;
            return s.str();
        }
        static Row decode(const std::string& text) {
            Row r{0, false, 0, 0, "", "", 0};
            std::istringstream s(text);
            s >> r.number >> r.solved >> r.shots >> r.frames >> r.seconds >> r.robust;
            if (r.robust == "-") r.robust.clear();
            std::getline(s >> std::ws, r.note);
            return r;
        }
    };
    std::vector<Row> rows;
    for (int n = o.first; n <= o.last && !rt::StopSignal::pending(); ++n) {
        LevelSource level = LevelSource::builtInLevel(n);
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
        // Each level in a process of its own, as each replay is.
        auto answer = FreshProcess::run([&] {
            Row row{n, false, 0, 0, "", "", 0};
            LevelTrial trial(level);
            std::string reason;
            if (!trial.load(&reason)) {
                row.note = reason;
                return row.encode();
            }
            if (o.solve) {
                ShotSearch::Result r;
                int cores = 0;
                row.solved = solveLevel(trial, level, o, pool, path, r, cores);
                row.shots = r.shots.size();
                row.frames = r.outcome.endFrame;
                row.robust = row.solved ? std::to_string(r.nudgeWins) + "/" + std::to_string(r.nudges) : "";
                row.note = row.solved ? "" : r.note;
                row.seconds = r.seconds;
            }
            if (o.accidents) printAccidents(trial, level, o, pool);
            return row.encode();
        });
        Row row{n, false, 0, 0, "", "the level's process died", 0};
        if (answer) row = Row::decode(*answer);
        if (o.solve) rows.push_back(row);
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

int main(int argc, char** argv) {
    // SIGTERM or SIGINT: the copies at work are ended and the solver stops, cleanly, with 0.
    rt::StopSignal::install();
    int code = solverMain(argc, argv);
    return rt::StopSignal::pending() ? 0 : code;
}
