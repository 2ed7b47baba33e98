/*
 * Searches for a shot list that wins and goes on winning under small slips of the hand. solve runs
 * searchRound with ever wider settings. A round adds one shot at a time to a beam of partial
 * lists, and expand tries each next shot on a coarse grid and then on finer ones. The first depth
 * with a win is polished and checked for fairness, and centre may then move the aims. Play happens
 * in process copies, so the trial here stays at frame 0. solve must set startFrames_ before a
 * round, and timedOut_ ends the loops.
 */
#include "tools/solver/ShotSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "runtime/core/StopSignal.h"
#include "src/program/ShotList.h"
#include "tools/solver/AimCentring.h"

namespace {

// The grid is made in the constructor's initialiser list, so the trial has to be loaded right
// there, before its crossbows are read. If loading fails on the first call, the list is empty.
std::vector<LevelTrial::Crossbow> loadedCrossbows(LevelTrial& trial) {
    trial.load();
    return trial.crossbows();
}

// Shots that press and drag alike are one shot.
using ShotKey = std::tuple<int, double, double, double, double>;
// The hold is not part of the key, so shots that differ only in their hold compare as equal.
ShotKey keyOf(const LevelTrial::Shot& s) { return {s.frame, s.press.x, s.press.y, s.aim.x, s.aim.y}; }

}  // namespace

ShotSearch::ShotSearch(LevelTrial& trial, ForkPool& pool, Config config)
    : trial_(trial), pool_(pool), config_(std::move(config)), grid_(loadedCrossbows(trial), config_.holdFrames) {}

double ShotSearch::elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// A pending stop signal counts as running out of time, so an interrupted search winds up by the
// same path and still returns its result.
bool ShotSearch::outOfTime() const { return elapsed() > config_.timeLimit || rt::StopSignal::pending(); }

// Tails are grouped by the frame of their first press, and each group shares one run of the
// prefix. First presses on 20, 44 and 20 make two branches, with tails 0 and 2 in the first.
// Results are written back by index, so out[i] belongs to tails[i] whatever the grouping.
std::vector<ShotOutcome> ShotSearch::runTails(const std::vector<Shot>& prefix, const std::vector<std::vector<Shot>>& tails) {
    std::vector<ShotOutcome> out(tails.size());
    std::map<int, std::vector<std::size_t>> byFrame;
    for (std::size_t i = 0; i < tails.size(); ++i) byFrame[tails[i].empty() ? trial_.frame() : tails[i].front().frame].push_back(i);
    for (const auto& [frame, indices] : byFrame) {
        if (outOfTime()) {
            // The groups left over get a losing outcome. ranked drops losses, so a shot that was
            // not played cannot enter the beam or pass for a win. A group that has already started
            // is played to its end.
            timedOut_ = true;
            for (std::size_t i : indices) out[i].verdict = ShotOutcome::Lose, out[i].progress = -2e9;
            continue;
        }
        // One run played up to the frame before the press; every tail forks from there.
        auto results = pool_.branch([&] { trial_.advance(prefix, frame - 1); }, int(indices.size()),
                                    [&](int k) { return trial_.play(tails[indices[std::size_t(k)]], config_.limits); });
        for (std::size_t k = 0; k < indices.size(); ++k) out[indices[k]] = results[k];
        runs_ += long(indices.size());
    }
    return out;
}

// A later shot is tried once the previous run has stopped, and also at those delays that fall
// between the release and that moment. With a last press on 100, a hold of 3 and a stop on 180,
// the frames are 181 and, for a delay of 15, 115. A delay of 100 would give 200 and is dropped, as
// it only waits longer.
std::vector<int> ShotSearch::pressFrames(const Node& node, bool first) const {
    if (first) return startFrames_;
    int lastPress = node.shots.back().frame;
    int earliest = lastPress + config_.holdFrames + 1;  // the previous release has happened
    int settled = std::max(earliest, node.outcome.endFrame + 1);
    std::vector<int> frames = {settled};
    for (int d : config_.delays)
        if (lastPress + d >= earliest && lastPress + d < settled) frames.push_back(lastPress + d);
    return frames;
}

void ShotSearch::expand(const std::vector<Node>& beam, int nodeIndex, bool first, std::vector<Tried>& tried) {
    const Node& node = beam[std::size_t(nodeIndex)];
    std::size_t from = tried.size();
    std::set<ShotKey> seen;
    // Plays the aims that have not yet been tried from this node. seen outlives the single call,
    // so a finer grid does not replay a shot of a coarser one. kept, tails and outcomes share
    // their indices, which is why a duplicate is skipped before either list grows.
    auto attempt = [&](std::vector<Aim> aims) {
        std::vector<std::vector<Shot>> tails;
        std::vector<Aim> kept;
        for (const Aim& a : aims) {
            Shot s = grid_.shot(a);
            if (!seen.insert(keyOf(s)).second) continue;
            kept.push_back(a);
            tails.push_back({s});
        }
        auto outcomes = runTails(node.shots, tails);
        for (std::size_t i = 0; i < kept.size(); ++i) tried.push_back({kept[i], tails[i][0], outcomes[i], nodeIndex});
    };

    // The coarse grid.
    std::vector<Aim> coarse;
    // The product grows fast: 2 crossbows, 3 press frames, 36 directions and 5 powers each make
    // 1080 aims before duplicates are removed.
    for (int c = 0; c < grid_.count(); ++c)
        for (int frame : pressFrames(node, first))
            for (int i = 0; i < config_.angles; ++i)
                for (double p : grid_.powers(c, config_.powers)) coarse.push_back({c, frame, 360.0 * i / config_.angles, p});
    attempt(coarse);

    // Finer grids around the best runs so far.
    double angleStep = 360.0 / config_.angles;
    std::vector<double> reachStep;
    for (int c = 0; c < grid_.count(); ++c) {
        double lo = grid_.minPower(c), hi = AimGrid::kPowerTop;
        // The step is even in the square of the power. For powers from 20 to 100 and 5 values it
        // is (10000 - 400) / 4 = 2400. The lower bound of 1 keeps a single power from dividing by
        // zero.
        reachStep.push_back((hi * hi - lo * lo) / std::max(1, config_.powers - 1));
    }
    // Each round halves the steps: 36 directions are 10 degrees apart, so the rounds go by 5, then
    // 2.5 degrees. The centres are chosen again in each round and may come from the round before.
    for (int round = 1; round <= config_.refineRounds && !timedOut_; ++round) {
        double scale = std::pow(0.5, round);
        std::vector<Aim> finer;
        // Only the runs from this node, which start at index from, are looked at. Each node is
        // therefore refined around its own best runs, even when another node did better.
        for (int centre : refineCentres(tried, from)) {
            const Aim& a = tried[std::size_t(centre)].aim;
            double lo = grid_.minPower(a.crossbow);
            for (int da = -1; da <= 1; ++da)
                for (int dq = -1; dq <= 1; ++dq) {
                    if (da == 0 && dq == 0) continue;
                    // With power 50, a step of 2400 and scale 0.5, the squares are 2500 plus or
                    // minus 1200, which gives powers of about 60.8 and 36.1. The square is clamped
                    // before the root is taken, since a step down from a low power could make it
                    // negative.
                    double q = a.power * a.power + dq * reachStep[std::size_t(a.crossbow)] * scale;
                    double p = std::sqrt(std::clamp(q, lo * lo, AimGrid::kPowerTop * AimGrid::kPowerTop));
                    finer.push_back({a.crossbow, a.frame, a.angle + da * angleStep * scale, p});
                }
        }
        attempt(finer);
    }
}

// Takes the first run of each set of dead and doomed rats, then fills the free places in the given
// order. For sets A, A, B and a count of 2 it picks the first and the third run. The result keeps
// the given order, so the caller's ranking still holds.
std::vector<int> ShotSearch::diverse(const std::vector<Tried>& tried, const std::vector<int>& order, int count) const {
    std::vector<int> out;
    std::set<std::uint64_t> kinds;
    for (int i : order)
        if (int(out.size()) < count && kinds.insert(tried[std::size_t(i)].outcome.ratsMask).second) out.push_back(i);
    for (int i : order)
        if (int(out.size()) < count && std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
    // Back in the order given.
    std::vector<int> sorted;
    for (int i : order)
        if (std::find(out.begin(), out.end(), i) != out.end()) sorted.push_back(i);
    return sorted;
}

std::vector<int> ShotSearch::refineCentres(const std::vector<Tried>& tried, std::size_t from) const {
    // The best runs, and besides them the ones that moved the most and that came nearest to a rat:
    // a puzzle may need something knocked down first, or a hit that only just missed.
    auto best = ranked(tried, from, true);
    std::vector<int> centres(best.begin(), best.begin() + long(std::min<std::size_t>(best.size(), std::size_t(config_.refineTop))));
    // Sorts a copy of the ranking by another measure and adds the first two runs that are not
    // centres yet. Ties stay in order of progress. With refineTop at 4, the two calls bring the
    // number of centres to 8 at most.
    auto add = [&](auto better) {
        std::vector<int> order = best;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return better(tried[std::size_t(a)].outcome, tried[std::size_t(b)].outcome); });
        int added = 0;
        for (int i : order) {
            if (added == 2) break;
            if (std::find(centres.begin(), centres.end(), i) != centres.end()) continue;
            centres.push_back(i);
            ++added;
        }
    };
    add([](const ShotOutcome& a, const ShotOutcome& b) { return a.moved > b.moved; });
    add([](const ShotOutcome& a, const ShotOutcome& b) { return a.nearest < b.nearest; });
    return centres;
}

// Returns indices into tried, best progress first and without the lost runs; equal runs stay in
// the order in which they were tried. The indices remain valid when more runs are appended. With
// distinct set, only the best run of each scene signature is kept, so the beam and the refinement
// do not spend places on shots that end alike.
std::vector<int> ShotSearch::ranked(const std::vector<Tried>& tried, std::size_t from, bool distinct) const {
    std::vector<int> order;
    for (std::size_t i = from; i < tried.size(); ++i)
        if (!tried[i].outcome.lost()) order.push_back(int(i));
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return tried[std::size_t(a)].outcome.progress > tried[std::size_t(b)].outcome.progress; });
    if (!distinct) return order;
    std::vector<int> out;
    std::set<std::uint64_t> scenes;
    for (int i : order)
        if (scenes.insert(tried[std::size_t(i)].outcome.signature).second) out.push_back(i);
    return out;
}

// Plays a patch of 5 by 5 aims around each of the top winners, in steps of half a degree and 2
// units of power. The middle one has been played, so at most 24 are new. The runs are appended to
// tried: the indices in winners stay valid, but the caller has to rank again to see the new wins.
void ShotSearch::polish(const std::vector<Node>& beam, const std::vector<int>& winners, std::vector<Tried>& tried) {
    std::map<int, std::vector<Aim>> byNode;
    std::set<ShotKey> seen;
    for (const Tried& t : tried) seen.insert(keyOf(t.shot));
    for (std::size_t k = 0; k < winners.size() && int(k) < config_.polishTop; ++k) {
        const Tried& w = tried[std::size_t(winners[k])];
        for (int da = -2; da <= 2; ++da)
            for (int dp = -2; dp <= 2; ++dp) {
                Aim a{w.aim.crossbow, w.aim.frame, w.aim.angle + da * 0.5, std::max(grid_.minPower(w.aim.crossbow), w.aim.power + dp * 2)};
                if (seen.insert(keyOf(grid_.shot(a))).second) byNode[w.node].push_back(a);
            }
    }
    // Runs are appended only after all aims have been collected, because w above refers into tried
    // and would dangle if the vector grew. Aims are grouped by node since each node has its own
    // prefix to play first.
    for (const auto& [node, aims] : byNode) {
        std::vector<std::vector<Shot>> tails;
        for (const Aim& a : aims) tails.push_back({grid_.shot(a)});
        auto outcomes = runTails(beam[std::size_t(node)].shots, tails);
        for (std::size_t i = 0; i < aims.size(); ++i) tried.push_back({aims[i], tails[i][0], outcomes[i], node});
    }
}

// The share of wins among the runs close to this one, with the same node, crossbow and frame. The
// limits take in the whole patch that polish plays, which reaches 1 degree and 4 units of power.
// 20 wins among 25 neighbours give 0.8, and a win at the edge of its region gives less than one in
// the middle.
double ShotSearch::winDensity(const std::vector<Tried>& tried, int index) const {
    const Tried& w = tried[std::size_t(index)];
    int near = 0, won = 0;
    for (const Tried& t : tried) {
        if (t.node != w.node || t.aim.crossbow != w.aim.crossbow || t.aim.frame != w.aim.frame) continue;
        // The remainder brings the difference into -180 to 180 degrees, so 359.5 and 0.5 are 1
        // degree apart.
        double da = std::remainder(t.aim.angle - w.aim.angle, 360.0);
        if (std::abs(da) > 1.6 || std::abs(t.aim.power - w.aim.power) > 6.5) continue;
        ++near;
        if (t.outcome.won()) ++won;
    }
    return near ? double(won) / near : 0;
}

std::vector<double> ShotSearch::stability(const std::vector<Node>& beam, const std::vector<Tried>& tried, const std::vector<int>& candidates) {
    // A partial list is weighed by the slips of the hand the fairness check will try: its last aim
    // moved by each nudge in eight directions, and its last press made a few frames earlier or later.
    const auto nudges = FairnessCheck::nudgesOf(config_.fairness.nudges);
    const int shift = config_.fairness.shift;
    // A sample of the shifts rather than all of them: a shift of 5 gives -5, -3, 3 and 5.
    const int shifts[] = {-shift, -(shift + 1) / 2, (shift + 1) / 2, shift};
    std::vector<double> out(candidates.size(), 0);
    std::map<int, std::vector<std::size_t>> byNode;
    for (std::size_t k = 0; k < candidates.size(); ++k) byNode[tried[std::size_t(candidates[k])].node].push_back(k);
    for (const auto& [node, ks] : byNode) {
        const std::vector<Shot>& prefix = beam[std::size_t(node)].shots;
        // The same bound as in FairnessCheck::check: a press has to come after the previous
        // release.
        const int earliest = prefix.empty() ? 1 : prefix.back().frame + std::max(1, prefix.back().holdFrames) + 1;
        std::vector<std::vector<Shot>> tails;
        std::vector<std::size_t> owner;
        // The variants of all candidates on one node go to runTails together, so those that press
        // on the same frame share one run of the prefix. owner leads each tail back to its
        // candidate.
        for (std::size_t k : ks) {
            const Shot& base = tried[std::size_t(candidates[k])].shot;
            for (const rt::Point& d : nudges) {
                Shot s = base;
                s.aim.x += d.x;
                s.aim.y += d.y;
                tails.push_back({s});
                owner.push_back(k);
            }
            if (shift > 0)
                for (int d : shifts) {
                    if (d == 0 || base.frame + d < earliest) continue;
                    Shot s = base;
                    s.frame += d;
                    tails.push_back({s});
                    owner.push_back(k);
                }
        }
        auto outcomes = runTails(prefix, tails);
        std::map<std::size_t, std::pair<int, int>> held;  // candidate: variants that kept up, variants
        for (std::size_t i = 0; i < tails.size(); ++i) {
            const ShotOutcome& base = tried[std::size_t(candidates[owner[i]])].outcome;
            auto& h = held[owner[i]];
            ++h.second;
            // A variant holds if it is not lost and at least as many rats are dead or doomed as
            // after the unchanged shot. Only the number is compared, not which rats they are.
            if (!outcomes[i].lost() && outcomes[i].deadRats + outcomes[i].doomedRats >= base.deadRats + base.doomedRats) ++h.first;
        }
        // 15 variants that held out of 20 give 0.75. A candidate without variants gets 0.
        for (std::size_t k : ks) out[k] = held[k].second ? double(held[k].first) / held[k].second : 0;
    }
    return out;
}

FairnessCheck::Report ShotSearch::checkFairness(const std::vector<Shot>& shots) {
    FairnessCheck::Config fair = config_.fairness;
    // The search's own horizon replaces the configured one, so a variant gets as much time as the
    // run it is compared with.
    fair.horizon = config_.limits.horizon;
    FairnessCheck check(trial_, pool_, fair);
    auto report = check.check(shots);
    for (const auto& f : report.shots) runs_ += f.nudged + f.shifted;
    return report;
}

ShotSearch::Result ShotSearch::solve() {
    start_ = std::chrono::steady_clock::now();
    Result result;
    auto finish = [&](Result& r) -> Result& {
        r.runs = runs_;
        r.seconds = elapsed();
        return r;
    };
    if (grid_.count() == 0 || trial_.coreCount() == 0) {
        result.note = grid_.count() == 0 ? "no crossbow" : "no core to fire";
        return finish(result);
    }

    // Without a shot: a level that is won (no rat) or lost by itself is a fault of the level.
    ShotOutcome idle = pool_.map(1, [&](int) { return trial_.play({}, config_.limits); }).front();
    ++runs_;
    if (idle.won()) {
        result.note = "won without a shot";
        return finish(result);
    }
    // The search goes on all the same, since a shot fired in time may prevent the loss. The note
    // stays with the result, solved or not.
    if (idle.lost()) result.note = "lost without a shot after " + std::to_string(idle.endFrame) + " frames";

    // Something that still moves after the first frames makes the time of the first shot matter.
    ShotOutcome drift = pool_.map(1, [&](int) {
        ShotOutcome o;
        trial_.advance({}, 20);
        auto early = trial_.sceneSignature();
        trial_.advance({}, 40);
        // The signature serves as a yes or no here: 1 if the scene at frame 40 differs from the
        // one at frame 20.
        o.signature = trial_.sceneSignature() != early;
        return o;
    }).front();
    // When the scene stands still, one start frame is enough, which saves two thirds of the runs
    // for the first shot.
    startFrames_ = {2};
    if (drift.signature) startFrames_ = {2, 20, 40};

    // Wider searches while time is left: a finer grid, a wider beam and more press times; also
    // after a win that stands too few nudges, keeping the steadiest list found.
    Config base = config_;
    Result found;
    auto share = [](const Result& r) { return r.nudges ? double(r.nudgeWins) / r.nudges : 0.0; };
    for (int effort = 0; effort <= config_.escalations && !timedOut_; ++effort) {
        // Each effort starts again from the base settings, so the increases do not pile up. 36
        // directions become 72 and then 144, while the powers grow by only 4 each time.
        config_ = base;
        config_.angles = base.angles << effort;
        config_.powers = base.powers + 4 * effort;
        config_.beam = base.beam + 2 * effort;
        config_.refineTop = base.refineTop + 2 * effort;
        if (effort >= 1) config_.delays.insert(config_.delays.end(), {15, 60});
        if (effort >= 2) config_.delays.insert(config_.delays.end(), {8, 100, 150});
        // unique removes only neighbouring duplicates, so the delays have to be sorted first.
        std::sort(config_.delays.begin(), config_.delays.end());
        config_.delays.erase(std::unique(config_.delays.begin(), config_.delays.end()), config_.delays.end());
        if (effort > 0)
            std::fprintf(stderr, "  wider search: %d directions, %d powers, beam %d\n", config_.angles, config_.powers, config_.beam);
        Result round;
        if (!searchRound(round)) continue;
        centre(round);
        // The first win is taken even if none of its variants win; a later one has to be strictly
        // steadier to replace it.
        if (!found.solved || share(round) > share(found)) found = round;
        if (share(found) >= config_.steadyShare) break;
        std::fprintf(stderr, "  fragile (%d of %d nudges win)\n", found.nudgeWins, found.nudges);
    }
    config_ = base;
    if (found.solved) {
        found.note = result.note;
        return finish(found);
    }
    if (result.note.empty()) result.note = timedOut_ ? "time limit reached" : "no winning list found";
    else result.note += timedOut_ ? "; time limit reached" : "; no winning list found";
    return finish(result);
}

// Tries to move the aims of a winning list to steadier places. The result is replaced only if the
// new list differs, still wins and has a strictly larger share of winning variants; otherwise it
// is left untouched, so calling this cannot make a result worse.
void ShotSearch::centre(Result& result) {
    if (result.robust() || timedOut_) return;
    AimCentring::Config c;
    c.fairness = config_.fairness;
    c.radius = config_.centreRadius;
    c.limits = config_.limits;
    c.showMaps = config_.showMaps;
    AimCentring centring(trial_, pool_, c);
    std::vector<Shot> shots = centring.centre(result.shots);
    runs_ += centring.runs();
    // An unchanged list needs no further runs, so it is recognised before the win and the fairness
    // are checked again.
    if (shots.size() == result.shots.size() &&
        std::equal(shots.begin(), shots.end(), result.shots.begin(), [](const Shot& a, const Shot& b) { return keyOf(a) == keyOf(b); }))
        return;
    ShotOutcome outcome = pool_.map(1, [&](int) { return trial_.play(shots, config_.limits); }).front();
    ++runs_;
    if (!outcome.won()) return;
    auto report = checkFairness(shots);
    int variants = report.nudged() + report.shifted(), wins = report.nudgedWins() + report.shiftedWins();
    if (result.nudges && double(wins) / std::max(1, variants) <= double(result.nudgeWins) / result.nudges) return;
    std::fprintf(stderr, "  centred: %s\n", report.summary().c_str());
    result.shots = shots;
    result.outcome = outcome;
    result.nudges = variants;
    result.nudgeWins = wins;
    result.fairness = report;
}

// Starts from a given list instead of a search. The list has to win as it stands before its
// fairness is measured and centre may move its aims. The clock starts here, so the time limit
// covers this call alone.
ShotSearch::Result ShotSearch::polish(const std::vector<Shot>& shots) {
    start_ = std::chrono::steady_clock::now();
    Result result;
    if (!shots.empty()) {
        ShotOutcome outcome = pool_.map(1, [&](int) { return trial_.play(shots, config_.limits); }).front();
        ++runs_;
        if (outcome.won()) {
            result.solved = true;
            result.shots = shots;
            result.outcome = outcome;
            result.fairness = checkFairness(shots);
            result.nudges = result.fairness.nudged() + result.fairness.shifted();
            result.nudgeWins = result.fairness.nudgedWins() + result.fairness.shiftedWins();
            centre(result);
        } else {
            result.note = "the list does not win";
        }
    } else {
        result.note = "no shot to start from";
    }
    result.runs = runs_;
    result.seconds = elapsed();
    return result;
}

// One pass with the present settings. The beam starts as a single empty list, and at each depth
// every list in it is extended by one shot. The pass returns true at the first depth with a win,
// so longer lists are not tried once a shorter one wins. It returns false when the cores are used
// up, the time has run out or every run was lost.
bool ShotSearch::searchRound(Result& result) {
    std::vector<Node> beam = {Node{}};
    for (int depth = 0; depth < trial_.coreCount() && !timedOut_; ++depth) {
        std::vector<Tried> tried;
        for (int n = 0; n < int(beam.size()) && !timedOut_; ++n) expand(beam, n, depth == 0, tried);

        auto order = ranked(tried, 0, false);
        std::vector<int> winners;
        for (int i : order)
            if (tried[std::size_t(i)].outcome.won()) winners.push_back(i);
        if (!winners.empty()) {
            // Prefer wins in the middle of a winning region; among equals, the earliest win.
            polish(beam, winners, tried);
            // polish has added runs, so the winners are collected again. They come out with the
            // earliest win first, and the stable sort by density keeps that order among equals.
            winners.clear();
            for (int i : ranked(tried, 0, false))
                if (tried[std::size_t(i)].outcome.won()) winners.push_back(i);
            std::vector<double> density(tried.size(), 0);
            for (int i : winners) density[std::size_t(i)] = winDensity(tried, i);
            std::stable_sort(winners.begin(), winners.end(), [&](int a, int b) { return density[std::size_t(a)] > density[std::size_t(b)]; });
            int bestIndex = -1;
            double bestShare = -1;
            FairnessCheck::Report best;
            for (std::size_t k = 0; k < winners.size() && int(k) < config_.robustTries; ++k) {
                const Tried& t = tried[std::size_t(winners[k])];
                std::vector<Shot> shots = beam[std::size_t(t.node)].shots;
                shots.push_back(t.shot);
                auto report = checkFairness(shots);
                int variants = report.nudged() + report.shifted(), wins = report.nudgedWins() + report.shiftedWins();
                double share = variants ? double(wins) / variants : 1;
                // Only a strictly larger share takes over, so between equal shares the win with
                // the higher density stays. Starting from -1 lets the first candidate in even with
                // a share of 0; robustTries must be at least 1 for an index to be chosen.
                if (share > bestShare) bestIndex = winners[k], bestShare = share, best = report;
                if (report.fair()) break;
            }
            const Tried& t = tried[std::size_t(bestIndex)];
            result.solved = true;
            result.shots = beam[std::size_t(t.node)].shots;
            result.shots.push_back(t.shot);
            result.outcome = t.outcome;
            result.nudges = best.nudged() + best.shifted();
            result.nudgeWins = best.nudgedWins() + best.shiftedWins();
            result.fairness = best;
            return true;
        }

        // The beam: the best distinct partial lists, each weighed by how well it stands a nudge. The
        // best list of each set of dead and doomed rats comes first, so that the beam is not spent on
        // ways of killing the same rats (a greedy first shot may take the rat a later core needed).
        auto best = diverse(tried, ranked(tried, 0, true), config_.stabilityTop);
        auto steady = stability(beam, tried, best);
        // The sort works on positions in best, because steady is indexed the same way and the two
        // must stay matched.
        std::vector<std::size_t> pick(best.size());
        for (std::size_t k = 0; k < pick.size(); ++k) pick[k] = k;
        // A partial list that only works by a hair is worth much less than a steady one: the list
        // built on it has to stand the same slips in the end.
        auto weighed = [&](std::size_t k) { return tried[std::size_t(best[k])].outcome.progress * (0.25 + 0.75 * steady[k] * steady[k]); };
        std::stable_sort(pick.begin(), pick.end(), [&](std::size_t a, std::size_t b) { return weighed(a) > weighed(b); });
        std::vector<int> steadiest;
        for (std::size_t k : pick) steadiest.push_back(best[k]);
        std::vector<Node> next;
        // The second call narrows the steadiness candidates to the width of the beam, again with
        // one list for each set of rats first.
        for (int i : diverse(tried, steadiest, config_.beam)) {
            const Tried& t = tried[std::size_t(i)];
            // The child carries the outcome of the unchanged shot; pressFrames reads its endFrame
            // to time the next press.
            Node child{beam[std::size_t(t.node)].shots, t.outcome};
            child.shots.push_back(t.shot);
            next.push_back(child);
        }
        std::fprintf(stderr, "  shot %d: %zu runs, best %.0f (%d dead, %d doomed) %.1f s\n", depth + 1, tried.size(),
                     next.empty() ? 0.0 : next[0].outcome.progress, next.empty() ? 0 : next[0].outcome.deadRats,
                     next.empty() ? 0 : next[0].outcome.doomedRats, elapsed());
        if (!next.empty())
            for (const Shot& s : next[0].shots) std::fprintf(stderr, "    %s\n", ShotList::line(s).c_str());
        // Nothing is left to build on when every run of this depth was lost.
        if (next.empty()) break;
        beam = std::move(next);
    }
    return false;
}
