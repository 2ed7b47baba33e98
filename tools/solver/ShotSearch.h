#pragma once
// Searches a shot list that wins a level: a beam search over the shots in queue order. For each
// kept partial list it tries the next core from every crossbow over a coarse grid of directions
// and powers, at the frame the scene settled after the previous shot and at a few fixed delays
// (the first shot: on the first frames, later too when something moves from the start), then
// refines around the best runs. Unfinished runs are ranked by how near they came to a win, and a
// partial list is kept only as far as it stands the slips of a hand at its last shot (its aim
// nudged, its press moved). When a search fails and time is left, a wider one follows. A winning
// list is taken once it stands the fairness check (FairnessCheck); one that does not is first
// centred in its winning patches (AimCentring), and failing that the wider searches go on, keeping
// the list that stands the most (reported as fragile).
#include <chrono>
#include <string>
#include <vector>

#include "tools/solver/AimGrid.h"
#include "tools/solver/FairnessCheck.h"
#include "tools/solver/ForkPool.h"
#include "tools/solver/LevelTrial.h"

class ShotSearch {
public:
    using Shot = LevelTrial::Shot;

    struct Config {
        int beam = 3;            // partial lists kept from one shot to the next
        int angles = 36;         // coarse directions over the full circle
        int powers = 8;          // coarse powers from the weakest to the strongest
        int refineRounds = 3;    // halvings of the grid around the best runs
        int refineTop = 6;       // runs refined around in each round
        std::vector<int> delays = {30};  // presses this many frames after the previous press
        int holdFrames = 3;
        int robustTries = 8;     // winning lists checked for robustness, best first
        int polishTop = 4;       // winners given a dense patch of neighbours
        int stabilityTop = 12;   // partial lists checked for stability before the beam is chosen
        double timeLimit = 900;  // seconds
        int escalations = 2;     // wider searches after a failed one, while time is left
        int centreRadius = 10;   // pixels around an aim the centring of a found list tries
        bool showMaps = false;   // the centring prints its maps
        double steadyShare = 1.0;  // a win standing fewer of its nudges and shifts is searched on
        LevelTrial::Limits limits;
        FairnessCheck::Config fairness;  // what a winning list must stand
    };

    struct Result {
        bool solved = false;
        std::vector<Shot> shots;
        ShotOutcome outcome;
        int nudges = 0, nudgeWins = 0;  // the fairness check of the list taken: variants, and those that win
        FairnessCheck::Report fairness;
        long runs = 0;
        double seconds = 0;
        std::string note;  // why there is no solution, or what is odd about the level
        bool robust() const { return solved && nudges > 0 && nudgeWins == nudges; }
    };

    ShotSearch(LevelTrial& trial, ForkPool& pool, Config config);

    Result solve();
    // A given list taken as the search takes its winners: it must win; then its aims and presses
    // are centred in their winning patches (AimCentring) and its fairness is checked.
    Result polish(const std::vector<Shot>& shots);
    // The fairness check of a whole list (FairnessCheck with the configured nudges and shifts).
    FairnessCheck::Report checkFairness(const std::vector<Shot>& shots);

private:
    struct Node {
        std::vector<Shot> shots;
        ShotOutcome outcome;
    };
    struct Tried {
        Aim aim;
        Shot shot;
        ShotOutcome outcome;
        int node = 0;
    };

    // Runs each tail after the prefix (the tails' first presses come after the prefix's last
    // release); outcomes in tail order.
    std::vector<ShotOutcome> runTails(const std::vector<Shot>& prefix, const std::vector<std::vector<Shot>>& tails);
    std::vector<int> pressFrames(const Node& node, bool first) const;
    void expand(const std::vector<Node>& beam, int nodeIndex, bool first, std::vector<Tried>& tried);
    // One beam search with the current configuration; true when it found a winning list.
    bool searchRound(Result& result);
    // Runs from `from` on, best first (lost runs left out); with distinct, one per outcome.
    std::vector<int> ranked(const std::vector<Tried>& tried, std::size_t from, bool distinct) const;
    // Up to count of the runs in order (best first), the first of each set of dead and doomed rats
    // before any second of a set; returned in the order given.
    std::vector<int> diverse(const std::vector<Tried>& tried, const std::vector<int>& order, int count) const;
    // The runs whose neighbourhood the next finer grid tries.
    std::vector<int> refineCentres(const std::vector<Tried>& tried, std::size_t from) const;
    // Dense patches around the first winners, so that wins in the middle of a winning region turn up.
    void polish(const std::vector<Node>& beam, const std::vector<int>& winners, std::vector<Tried>& tried);
    // For each candidate: the share of its nudged and shifted variants (the fairness check's nudges
    // of the last aim, its press moved a few frames) that kill at least as many rats, so partial
    // lists that only work by a hair are not built on.
    std::vector<double> stability(const std::vector<Node>& beam, const std::vector<Tried>& tried, const std::vector<int>& candidates);
    // The share of runs near this one (same list before it, same crossbow and frame) that win.
    double winDensity(const std::vector<Tried>& tried, int index) const;
    // Centres a found list that is not fair yet; keeps the centred list when it stands more.
    void centre(Result& result);
    bool outOfTime() const;
    double elapsed() const;

    LevelTrial& trial_;
    ForkPool& pool_;
    Config config_;
    AimGrid grid_;
    std::vector<int> startFrames_;
    long runs_ = 0;
    bool timedOut_ = false;
    std::chrono::steady_clock::time_point start_;
};
