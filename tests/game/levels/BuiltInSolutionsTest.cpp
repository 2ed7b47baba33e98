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
#include "support/ProgramRun.h"
#include "support/RecordedSolutions.h"

namespace {
constexpr int kPlayedLevels = 30;
}  // namespace

class BuiltInSolution : public ::testing::TestWithParam<int> {};

TEST_P(BuiltInSolution, TheProgramReplaysTheRecordedShotsToTheRecordedWin) {
    const int n = GetParam();
    std::string text = LevelSource::readText(RecordedSolutions::path(n));
    ASSERT_FALSE(text.empty()) << "no recorded solution: " << RecordedSolutions::path(n);
    ASSERT_FALSE(ShotList::parse(text).empty()) << RecordedSolutions::path(n) << " holds no shot";
    int frame = 0, score = 0;
    auto at = text.find("LEVEL_WIN after ");
    ASSERT_NE(at, std::string::npos) << "the list's header names no win";
    ASSERT_EQ(std::sscanf(text.c_str() + at, "LEVEL_WIN after %d frames, score at the verdict %d", &frame, &score), 2);

    ProgramRun r = ProgramRun::game("--replay '" + RecordedSolutions::path(n) + "' --level " + std::to_string(n) + " --headless");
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
    EXPECT_EQ(ProgramRun::game("--replay /no/such/file.shots --headless").code, 2);
    EXPECT_EQ(ProgramRun::game("--replay '" + RecordedSolutions::path(1) + "' --level 31 --headless").code, 2);
    EXPECT_EQ(ProgramRun::game("--level 3").code, 2);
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
