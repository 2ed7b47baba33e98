// Levels 1 to 30 of the built-in set can be won: each has a shot list recorded by the solver
// (tools/solver) in tests/game/levels/solutions/level_NN.shots, replayed here through the
// scenario harness (fixed step, seeded chance, no wall clock) to the win. The program also writes
// levels_contact_sheet.png, the start scenes of the thirty levels side by side, into its working
// folder.
#include <cstdio>

#include "game/rats/play/RatsPlayFixture.h"
#include "runtime/app/Runtime.h"
#include "runtime/display/BitmapData.h"
#include "src/PlayLevels/rats/LevelContactSheet.h"
#include "src/levels/ClassAllLevels.h"
#include "src/levels/ClassAllLevelsKivu.h"

namespace {

// Solutions are owed once the set is complete; until then the levels are still being written.
constexpr std::size_t kSetSize = 47;
constexpr int kPlayedLevels = 30;

std::string solutionPath(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.shots", n);
    return std::string(RATS_SOURCE_DIR) + "/tests/game/levels/solutions/" + name;
}

}  // namespace

class BuiltInSolution : public RatsPlay, public ::testing::WithParamInterface<int> {};

TEST_P(BuiltInSolution, RecordedShotsWinTheLevel) {
    const int n = GetParam();
    std::size_t size = ClassAllLevelsKivu::texts().size();
    if (size < kSetSize) GTEST_SKIP() << "the built-in set holds " << size << " of its " << kSetSize << " documents";

    auto doc = ClassAllLevels::getStrCodeLevel(n);
    ASSERT_TRUE(doc) << "the set has no level " << n;
    std::string text = readTextFile(solutionPath(n));
    ASSERT_FALSE(text.empty()) << "no recorded solution: " << solutionPath(n);
    auto shots = ScenarioRunner::parseShots(text);
    ASSERT_FALSE(shots.empty()) << solutionPath(n) << " holds no shot";

    ClassSetDataGame::tekLevel = n;  // as the game plays it (the fixture starts at 1)
    load(doc->toString());
    EXPECT_EQ(runner.run(shots, shots.back().frame + 3000), ClassPlayLevel::LEVEL_WIN)
        << "level " << n << ": " << (runner.verdict().empty() ? "no verdict" : runner.verdict()) << " after "
        << runner.frameNumber() << " frames";
}

INSTANTIATE_TEST_SUITE_P(Levels, BuiltInSolution, ::testing::Range(1, kPlayedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "level_%02d", info.param);
                             return std::string(name);
                         });

using BuiltInContactSheet = RatsPlay;

TEST_F(BuiltInContactSheet, ShowsTheStartSceneOfEveryLevel) {
    rt::Runtime runtime;  // the scenes' text needs the runtime's services
    auto sheet = LevelContactSheet::builtIn(1, kPlayedLevels);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->savePng("levels_contact_sheet.png"));

    // Six columns by five rows, the last tile inside the sheet.
    rt::Rectangle last = LevelContactSheet::sceneRect(kPlayedLevels - 1);
    EXPECT_EQ(LevelContactSheet::sceneRect(5).y, LevelContactSheet::sceneRect(0).y);
    EXPECT_GT(LevelContactSheet::sceneRect(6).y, LevelContactSheet::sceneRect(0).y);
    EXPECT_LE(last.x + last.width, sheet->width());
    EXPECT_LE(last.y + last.height, sheet->height());

    // Every level the set holds shows a drawn scene; a missing one a blank tile.
    std::size_t size = ClassAllLevelsKivu::texts().size();
    for (int i = 0; i < kPlayedLevels; ++i) {
        rt::Rectangle r = LevelContactSheet::sceneRect(i);
        std::uint32_t corner = sheet->getPixel(int(r.x) + 1, int(r.y) + 1);
        int differing = 0, samples = 0;
        for (int y = int(r.y); y < int(r.y + r.height); y += 3)
            for (int x = int(r.x); x < int(r.x + r.width); x += 3, ++samples)
                if (sheet->getPixel(x, y) != corner) ++differing;
        double share = differing / double(samples);
        if (std::size_t(i) < size)
            EXPECT_GT(share, 0.2) << "level " << i + 1;
        else
            EXPECT_EQ(share, 0) << "level " << i + 1;
    }
}
