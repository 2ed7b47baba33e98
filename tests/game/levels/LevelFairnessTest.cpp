// Every built-in level is fair to a hand and always ends, checked by the solver on the game's own
// path (tools/solver, `--table`), in a cheap form: the recorded list wins; each of its aims moved by
// a pixel in any of the eight directions still wins; and ten random shot lists (aims anywhere on the
// field, random press frames, every core fired) each reach a verdict within 3000 frames after their
// last press. The full check (larger nudges, presses moved by five frames, a hundred random lists)
// is the same command with its defaults.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string runSolver(int level, int& code) {
    std::string command = std::string("'") + RATS_SOLVER + "' --table " + std::to_string(level) + "-" + std::to_string(level) +
                          " --solutions '" + RATS_SOURCE_DIR + "/tests/game/levels/solutions' --endings 10 --nudges 1 --teach-nudges 1" +
                          " --shift 0 --jobs 2 2>&1";
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return "cannot start the solver";
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    int status = pclose(p);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

}  // namespace

class LevelFairness : public ::testing::TestWithParam<int> {};

TEST_P(LevelFairness, WinsWithSlipsOfTheHandAndAlwaysEnds) {
    int code = -1;
    std::string out = runSolver(GetParam(), code);
    EXPECT_EQ(code, 0) << out;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFairness, ::testing::Range(1, 31), [](const ::testing::TestParamInfo<int>& info) {
    char name[16];
    std::snprintf(name, sizeof name, "level_%02d", info.param);
    return std::string(name);
});
