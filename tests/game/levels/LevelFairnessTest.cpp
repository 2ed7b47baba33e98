// Every built-in level is fair to a hand and always ends, checked by the solver on the game's own
// path (tools/solver, `--table`), in a cheap form: the recorded list wins; each of its aims moved by
// a pixel in any of the eight directions still wins; and ten random shot lists (aims anywhere on the
// field, random press frames, every core fired) each reach a verdict within 3000 frames after their
// last press. The full check (larger nudges, presses moved by five frames, a hundred random lists)
// is the same command with its defaults.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/ProgramRun.h"
#include "support/RecordedSolutions.h"

class LevelFairness : public ::testing::TestWithParam<int> {};

TEST_P(LevelFairness, WinsWithSlipsOfTheHandAndAlwaysEnds) {
    const std::string level = std::to_string(GetParam());
    ProgramRun r = ProgramRun::of(RATS_SOLVER, "--table " + level + "-" + level + " --solutions '" + RecordedSolutions::folder() +
                                                   "' --endings 10 --nudges 1 --teach-nudges 1 --shift 0 --jobs 2");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFairness, ::testing::Range(1, 31), [](const ::testing::TestParamInfo<int>& info) {
    char name[16];
    std::snprintf(name, sizeof name, "level_%02d", info.param);
    return std::string(name);
});
