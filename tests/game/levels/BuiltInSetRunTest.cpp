// Every document of the built-in set, played by the game without a shot for a few hundred frames:
// levels 1 to 30 reached through the level select, the editor's example documents (31 to 47) as the
// editor's working level. Every body is built (no kind or art is missing), nothing crashes, no rat is
// lost or killed by the scene alone, and quitting the game empties every registry.
#include <gtest/gtest.h>

#include "game/levels/BuiltInSet.h"
#include "runtime/core/Trace.h"
#include "src/PlayLevels/rats/ClassPlayLevel.h"
#include "support/GameFixture.h"

namespace {
constexpr int kFrames = 300;
constexpr int kPlayed = 30;
}  // namespace

class BuiltInSetRun : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BuiltInSetRun, BuildsAndRunsWithoutShots) {
    if (!builtin_set::isComplete()) GTEST_SKIP() << builtin_set::incompleteReason();
    const int position = GetParam();
    const std::string place = builtin_set::where(position);
    ASSERT_LE(position, int(builtin_set::texts().size()));
    const builtin_set::Document& doc = builtin_set::documents()[position - 1];
    ASSERT_EQ(doc.parseError, "") << place;

    rt::TraceCapture traces;
    if (position <= kPlayed)
        playBuiltIn(position);
    else
        playDocument(builtin_set::texts()[position - 1]);
    if (HasFatalFailure()) return;
    EXPECT_EQ(ClassPlayLevel::arrGameObjects.size(), doc.bodies.size()) << place << ": objects built from its bodies";
    int decidedAt = 0;
    for (int i = 0; i < kFrames; ++i) {
        frames(1);
        if (!decidedAt && !replay().verdict().empty()) decidedAt = frameNumber();
    }
    EXPECT_EQ(replay().verdict(), "") << place << ": decided without a shot, at frame " << decidedAt;
    quit();
    for (const std::string& line : traces.lines()) {
        EXPECT_EQ(line.find("Не найден класс для объекта игры"), std::string::npos) << place << ": " << line;
        EXPECT_EQ(line.find("There is no definition of class"), std::string::npos) << place << ": " << line;
        EXPECT_EQ(line.find("skipped body"), std::string::npos) << place << ": " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, BuiltInSetRun, ::testing::Range(1, builtin_set::kDocuments + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Position" + std::to_string(info.param); });
