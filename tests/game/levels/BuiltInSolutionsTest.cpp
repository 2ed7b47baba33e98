// Levels 1 to 30 of the built-in set can be won: each has a shot list recorded by the solver
// (tools/solver) in tests/game/levels/solutions/level_NN.shots, replayed here by the shipped
// program itself, `rats --replay FILE --headless`, which reaches the level through the main menu
// and the level select and fires every shot through the pointer. The replay must win at the frame
// and with the score the list was recorded with. The program also writes levels_contact_sheet.png,
// the start screens of the thirty levels side by side, into its working folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "runtime/display/BitmapData.h"
#include "src/levels/ClassAllLevelsKivu.h"
#include "src/program/LevelContactSheet.h"
#include "src/program/LevelSource.h"
#include "src/program/ShotList.h"

namespace {

constexpr int kPlayedLevels = 30;

std::string solutionPath(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.shots", n);
    return std::string(RATS_SOURCE_DIR) + "/tests/game/levels/solutions/" + name;
}

// The program's output and exit code.
struct ProgramRun {
    std::string out;
    int code = -1;
};
ProgramRun runProgram(const std::string& arguments) {
    ProgramRun r;
    std::string command = std::string("'") + RATS_PROGRAM + "' " + arguments + " 2>/dev/null";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.out += buf;
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

class BuiltInSolution : public ::testing::TestWithParam<int> {};

TEST_P(BuiltInSolution, TheProgramReplaysTheRecordedShotsToTheRecordedWin) {
    const int n = GetParam();
    std::string text = LevelSource::readText(solutionPath(n));
    ASSERT_FALSE(text.empty()) << "no recorded solution: " << solutionPath(n);
    ASSERT_FALSE(ShotList::parse(text).empty()) << solutionPath(n) << " holds no shot";
    int frame = 0, score = 0;
    auto at = text.find("LEVEL_WIN after ");
    ASSERT_NE(at, std::string::npos) << "the list's header names no win";
    ASSERT_EQ(std::sscanf(text.c_str() + at, "LEVEL_WIN after %d frames, score at the verdict %d", &frame, &score), 2);

    ProgramRun r = runProgram("--replay '" + solutionPath(n) + "' --level " + std::to_string(n) + " --headless");
    EXPECT_EQ(r.code, 0) << "level " << n << ": " << r.out;
    char expected[64];
    std::snprintf(expected, sizeof expected, "LEVEL_WIN frame %d score %d\n", frame, score);
    EXPECT_EQ(r.out, expected) << "level " << n;
}

INSTANTIATE_TEST_SUITE_P(Levels, BuiltInSolution, ::testing::Range(1, kPlayedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "level_%02d", info.param);
                             return std::string(name);
                         });

TEST(ReplayProgram, SaysWhyItCannotReplay) {
    EXPECT_EQ(runProgram("--replay /no/such/file.shots --headless").code, 2);
    EXPECT_EQ(runProgram("--replay '" + solutionPath(1) + "' --level 31 --headless").code, 2);
    EXPECT_EQ(runProgram("--level 3").code, 2);
}

TEST(BuiltInContactSheet, ShowsTheStartScreenOfEveryLevel) {
    auto sheet = LevelContactSheet::builtIn(1, kPlayedLevels);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->savePng("levels_contact_sheet.png"));

    // Six columns by five rows, the last tile inside the sheet.
    rt::Rectangle last = LevelContactSheet::sceneRect(kPlayedLevels - 1);
    EXPECT_EQ(LevelContactSheet::sceneRect(5).y, LevelContactSheet::sceneRect(0).y);
    EXPECT_GT(LevelContactSheet::sceneRect(6).y, LevelContactSheet::sceneRect(0).y);
    EXPECT_LE(last.x + last.width, sheet->width());
    EXPECT_LE(last.y + last.height, sheet->height());

    // Every level shows a drawn screen.
    for (int i = 0; i < kPlayedLevels; ++i) {
        rt::Rectangle r = LevelContactSheet::sceneRect(i);
        std::uint32_t corner = sheet->getPixel(int(r.x) + 1, int(r.y) + 1);
        int differing = 0, samples = 0;
        for (int y = int(r.y); y < int(r.y + r.height); y += 3)
            for (int x = int(r.x); x < int(r.x + r.width); x += 3, ++samples)
                if (sheet->getPixel(x, y) != corner) ++differing;
        EXPECT_GT(differing / double(samples), 0.2) << "level " << i + 1;
    }
}
