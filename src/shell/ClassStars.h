#pragma once
// Up to three stars for a won level, from three score thresholds per level, and the best number of
// stars each level has received, kept in memory and in the shared local store ("<n>L_countS").
// Rows exist for levels 1..31; every threshold is 0, so any score of 0 or more earns 3 stars.
#include <array>
#include <vector>

class ClassStars {
public:
    static constexpr int kRows = 31;

    // Writes the thresholds, flushes the store (carrying what the progress load left pending) and
    // reads the stored best counts. Once per run.
    static void init();
    static int getStarsTakeNow(int level, double score);
    static int getCountStarsTakenLater(int level);
    static void saveCountStars(int level, int count);
    static void clearStars();
    // The level's three thresholds; zeros for a level without a row.
    static std::array<int, 3> getScoresForStars(int level);

private:
    static inline std::vector<std::array<int, 3>> arrFirstStars_;
    static inline std::vector<int> arrTakenStars_;
};
