/*
 * Rates a score against its level's thresholds and keeps a star count per level in memory and in
 * the store. init() must run first, since it creates the rows the other methods look up. Levels
 * count from 1, so level n sits at index n - 1.
 */
#include "src/shell/ClassStars.h"

#include <cmath>
#include <string>

#include "runtime/services/Store.h"
#include "src/shell/ClassSetDataGame.h"

namespace {
std::string countKey(int n) { return std::to_string(n) + "L_countS"; }
// Level 0 must fail here, as it would give index -1; before init() there are no rows and every
// level fails.
bool hasRow(int level, std::size_t rows) { return level >= 1 && static_cast<std::size_t>(level) <= rows; }
}  // namespace

void ClassStars::init() {
    auto s = ClassSetDataGame::store();
    // Rows are appended, so a second call would leave 62 of them.
    for (int i = 0; i < kRows; ++i) arrFirstStars_.push_back({0, 0, 0});
    for (std::size_t i = 0; i < arrFirstStars_.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        arrTakenStars_.push_back(0);
        s->set(std::to_string(n) + "L_S1", arrFirstStars_[i][0]);
        s->set(std::to_string(n) + "L_S2", arrFirstStars_[i][1]);
        s->set(std::to_string(n) + "L_S3", arrFirstStars_[i][2]);
    }
    s->flush();
    for (int n = 1; n <= kRows; ++n) {
        // A stored count is outside input: only a whole number 0..3 is taken.
        auto v = s->get(countKey(n)).toNumber();
        // For example 2 is taken, while 2.5, 4 or an absent value leaves the count at 0.
        if (v && *v >= 0 && *v <= 3 && *v == std::floor(*v)) arrTakenStars_[n - 1] = static_cast<int>(*v);
    }
}

int ClassStars::getStarsTakeNow(int level, double score) {
    if (!hasRow(level, arrFirstStars_.size())) return 0;
    int stars = 0;
    for (int t : arrFirstStars_[level - 1])
        if (score >= t) ++stars;
    return stars;
}

int ClassStars::getCountStarsTakenLater(int level) {
    if (!hasRow(level, arrTakenStars_.size())) return 0;
    return arrTakenStars_[level - 1];
}

// Replaces the earlier count without comparing, so keeping the best is up to the caller.
void ClassStars::saveCountStars(int level, int count) {
    if (hasRow(level, arrTakenStars_.size())) arrTakenStars_[level - 1] = count;
    if (level >= 1 && level <= kRows) {
        auto s = ClassSetDataGame::store();
        s->set(countKey(level), count);
        s->flush();
    }
}

void ClassStars::clearStars() {
    auto s = ClassSetDataGame::store();
    for (int n = 1; n <= kRows; ++n) {
        if (hasRow(n, arrTakenStars_.size())) arrTakenStars_[n - 1] = 0;
        s->remove(countKey(n));
    }
    s->flush();
}

std::array<int, 3> ClassStars::getScoresForStars(int level) {
    if (!hasRow(level, arrFirstStars_.size())) return {0, 0, 0};
    return arrFirstStars_[level - 1];
}

