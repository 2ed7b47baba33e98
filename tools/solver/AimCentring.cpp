/*
 * Searches around each shot of a winning list for a more forgiving aim and press frame. centre
 * goes through the shots in passes: centreAim picks from the win map that aimMap plays out, then
 * centreFrame does the same over time with frameMap. Both change the list in place, so each later
 * step is tried against the moves already made. share scores the whole list after a pass and
 * decides whether it replaces the best one so far.
 */
#include "tools/solver/AimCentring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

AimCentring::AimCentring(LevelTrial& trial, ForkPool& pool, Config config) : trial_(trial), pool_(pool), config_(std::move(config)) {}

// A press must come after the previous shot's hold, which counts as at least one frame: a press at
// 10 held for 5 allows the next at 16, and held for 0 at 12.
int AimCentring::earliestPress(const std::vector<Shot>& shots, std::size_t i) const {
    return i == 0 ? 1 : shots[i - 1].frame + std::max(1, shots[i - 1].holdFrames) + 1;
}

// The earlier shots are the same for every offset, so they are played in the shared setup, which
// stops one frame before the press; each branch then plays only its own tail.
std::vector<bool> AimCentring::aimMap(const std::vector<Shot>& shots, std::size_t i, const std::vector<rt::Point>& offsets) {
    std::vector<Shot> prefix(shots.begin(), shots.begin() + long(i));
    auto outcomes = pool_.branch([&] { trial_.advance(prefix, shots[i].frame - 1); }, int(offsets.size()), [&](int k) {
        std::vector<Shot> tail(shots.begin() + long(i), shots.end());
        tail[0].aim.x += offsets[std::size_t(k)].x;
        tail[0].aim.y += offsets[std::size_t(k)].y;
        return trial_.play(tail, config_.limits);
    });
    runs_ += long(offsets.size());
    std::vector<bool> won;
    for (const auto& o : outcomes) won.push_back(o.won());
    return won;
}

// The setup may run only to the frame before the earliest shifted press, or that variant would
// come too late: a press at 50 with shifts down to -15 stops it at 34. Later shots shift by the
// same amount, so the gaps between them stay.
std::vector<bool> AimCentring::frameMap(const std::vector<Shot>& shots, std::size_t i, const std::vector<int>& shifts) {
    std::vector<Shot> prefix(shots.begin(), shots.begin() + long(i));
    int first = shots[i].frame;
    for (int d : shifts) first = std::min(first, shots[i].frame + d);
    auto outcomes = pool_.branch([&] { trial_.advance(prefix, first - 1); }, int(shifts.size()), [&](int k) {
        std::vector<Shot> tail(shots.begin() + long(i), shots.end());
        for (auto& s : tail) s.frame += shifts[std::size_t(k)];
        return trial_.play(tail, config_.limits);
    });
    runs_ += long(shifts.size());
    std::vector<bool> won;
    for (const auto& o : outcomes) won.push_back(o.won());
    return won;
}

bool AimCentring::centreAim(std::vector<Shot>& shots, std::size_t i) {
    const int r = config_.radius, side = 2 * r + 1;
    std::vector<rt::Point> offsets;
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) offsets.push_back({double(x), double(y)});
    auto won = aimMap(shots, i, offsets);
    // Looks up the row-by-row map: with r = 10 a row has 21 entries and the shot's own aim is
    // entry 220. Offsets outside the square were not played and count as losses.
    auto at = [&](int x, int y) { return x >= -r && x <= r && y >= -r && y <= r && won[std::size_t((y + r) * side + x + r)]; };

    const auto nudges = FairnessCheck::nudgesOf(config_.fairness.nudges);
    // A candidate's worth: the nudges of it that win, then how far it stands from the nearest
    // loss (the map's edge counting as one), then how little it moves.
    struct Worth {
        // Stays at -1 for an aim that itself loses, so even a winning aim with no winning nudge
        // ranks above it.
        int wins = -1;
        double clearance = 0;
        double moved = 0;
        bool better(const Worth& o) const {
            if (wins != o.wins) return wins > o.wins;
            if (std::abs(clearance - o.clearance) > 1e-9) return clearance > o.clearance;
            return moved < o.moved - 1e-9;
        }
    };
    auto worth = [&](int cx, int cy) {
        Worth w;
        w.moved = std::hypot(cx, cy);
        if (!at(cx, cy)) return w;
        w.wins = 0;
        for (const auto& d : nudges) w.wins += at(cx + int(d.x), cy + int(d.y));
        // Starts from the distance to the first offset beyond the map, 11 - 4 = 7 for a candidate
        // at (4, 1) with r = 10, and the scan below lowers it to the nearest loss.
        w.clearance = r + 1 - std::max(std::abs(cx), std::abs(cy));
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (!at(x, y)) w.clearance = std::min(w.clearance, std::hypot(x - cx, y - cy));
        return w;
    };
    // The search starts from the present aim and needs a strictly better worth to leave it, so a
    // tie never moves the shot.
    Worth here = worth(0, 0), best = here;
    int bx = 0, by = 0;
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (Worth w = worth(x, y); w.better(best)) best = w, bx = x, by = y;
    int total = 0;
    for (bool w : won) total += w;
    std::fprintf(stderr, "  centring shot %zu: %d of %d aims around it win; its nudges %d/%zu", i + 1, total, int(won.size()), here.wins,
                 nudges.size());
    if (config_.showMaps) {
        std::fprintf(stderr, "\n");
        for (int y = -r; y <= r; ++y) {
            std::string row = "    ";
            // The shot's own aim is marked first, 'O' if it wins and 'o' if not, so 'X' shows up
            // only when another offset was chosen.
            for (int x = -r; x <= r; ++x) row += x == 0 && y == 0 ? (at(x, y) ? 'O' : 'o') : x == bx && y == by ? 'X' : at(x, y) ? '#' : '.';
            std::fprintf(stderr, "%s\n", row.c_str());
        }
    }
    if (bx == 0 && by == 0) {
        std::fprintf(stderr, ", stays\n");
        return false;
    }
    std::fprintf(stderr, ", moved by %d,%d to nudges %d/%zu\n", bx, by, best.wins, nudges.size());
    shots[i].aim.x += bx;
    shots[i].aim.y += by;
    return true;
}

bool AimCentring::centreFrame(std::vector<Shot>& shots, std::size_t i) {
    const int reach = config_.frameReach, shift = config_.fairness.shift;
    if (shift <= 0) return false;
    const int earliest = earliestPress(shots, i), frame = shots[i].frame;
    std::vector<int> shifts;
    // The range goes past the reach by the shift, so that a candidate at the very edge has its own
    // shifts tried too: reach 12 and shift 3 need -15 to 15.
    for (int d = -reach - shift; d <= reach + shift; ++d)
        if (d != 0 && frame + d >= earliest) shifts.push_back(d);
    auto outcomes = frameMap(shots, i, shifts);
    // Shift 0 is entered as a win without being played, which relies on the list winning as it
    // stands.
    std::map<int, bool> won = {{0, true}};
    for (std::size_t k = 0; k < shifts.size(); ++k) won[shifts[k]] = outcomes[k];
    // A candidate's worth: its shifts that lose (a frame before the earliest press is no shift),
    // then how many frames each way it wins in a row, then how little it moves.
    auto fails = [&](int t) {
        int n = 0;
        for (int d = -shift; d <= shift; ++d) {
            if (frame + t + d < earliest) continue;
            auto it = won.find(t + d);
            n += it == won.end() || !it->second;
        }
        return n;
    };
    // Frames before the earliest press are no shifts and stand in the way of nothing; a margin of
    // a few frames beyond the shifts is worth nothing more.
    auto holds = [&](int d) { return frame + d < earliest || (won.count(d) && won[d]); };
    // The margin counts only when both sides hold: with wins from t - 2 to t + 5 and a loss at t -
    // 3, it is 2.
    auto run = [&](int t) {
        int n = 0;
        while (n < shift + 3 && holds(t - n - 1) && holds(t + n + 1)) ++n;
        return n;
    };
    int best = 0, bestFails = fails(0), bestRun = run(0);
    for (int t = -reach; t <= reach; ++t) {
        if (t == 0 || frame + t < earliest || !won[t]) continue;
        int f = fails(t), n = run(t);
        // best starts at 0 and no shift is smaller than that, so on a full tie the press stays
        // where it is.
        if (f < bestFails || (f == bestFails && n > bestRun) || (f == bestFails && n == bestRun && std::abs(t) < std::abs(best)))
            best = t, bestFails = f, bestRun = n;
    }
    if (best == 0) return false;
    std::fprintf(stderr, "  centring shot %zu: press moved by %d frames (%d of its shifts lose, %d before)\n", i + 1, best, bestFails, fails(0));
    // The later shots move along, which is exactly the variant frameMap played; moving this press
    // alone would be an untried list.
    for (std::size_t k = i; k < shots.size(); ++k) shots[k].frame += best;
    return true;
}

// A list with no variants to try scores 1, which makes centre return it unchanged. The variants
// played here are added to runs_ as well.
double AimCentring::share(const std::vector<Shot>& shots) {
    FairnessCheck::Config fair = config_.fairness;
    fair.horizon = config_.limits.horizon;
    auto report = FairnessCheck(trial_, pool_, fair).check(shots);
    for (const auto& f : report.shots) runs_ += f.nudged + f.shifted;
    int variants = report.nudged() + report.shifted();
    return variants ? double(report.nudgedWins() + report.shiftedWins()) / variants : 1;
}

std::vector<AimCentring::Shot> AimCentring::centre(std::vector<Shot> shots) {
    trial_.load();
    // Moving one shot may cost another what it gained, so the fairest list of all passes is kept.
    std::vector<Shot> best = shots;
    double bestShare = share(shots);
    for (int pass = 0; pass < config_.passes && bestShare < 1; ++pass) {
        bool moved = false;
        for (std::size_t i = 0; i < shots.size(); ++i) {
            // The aim goes first, so the frames are tried with the new aim. The |= runs both steps
            // even when the first has already moved something, where || would skip the second.
            moved |= centreAim(shots, i);
            moved |= centreFrame(shots, i);
        }
        if (!moved) break;
        // The next pass goes on from the moved list even if its share fell; only the kept copy
        // waits for a strictly higher share.
        if (double s = share(shots); s > bestShare) best = shots, bestShare = s;
    }
    return best;
}
