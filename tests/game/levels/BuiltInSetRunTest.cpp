// Every document of the built-in set, built as a play level and left to run for a few hundred
// frames without a shot: it builds every body (no kind or art is missing), nothing crashes, no rat
// is lost or killed by the scene alone, and tearing the level down empties every registry.
#include <gtest/gtest.h>

#include "game/levels/BuiltInSet.h"
#include "runtime/core/Trace.h"
#include "src/PlayLevels/rats/ClassArbalet.h"
#include "src/PlayLevels/rats/ClassPlayLevel.h"
#include "src/PlayLevels/rats/ScenarioRunner.h"
#include "src/PlayLevels/rats/cores/ClassAromat.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/PlayLevels/rats/cores/ClassCoreGaz.h"
#include "src/PlayLevels/rats/cores/ClassNewSmoke.h"
#include "src/PlayLevels/rats/cores/ClassSmokeZaraza.h"
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/Tela/ClassBaseBody.h"
#include "src/shell/ClassSetDataGame.h"

namespace {
constexpr int kFrames = 300;
}  // namespace

class BuiltInSetRun : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { ClassSetDataGame::tekLevel = 1; }
};

TEST_P(BuiltInSetRun, BuildsAndRunsWithoutShots) {
    if (!builtin_set::isComplete()) GTEST_SKIP() << builtin_set::incompleteReason();
    const int position = GetParam();
    const std::string place = builtin_set::where(position);
    ASSERT_LE(position, int(builtin_set::texts().size()));
    const builtin_set::Document& doc = builtin_set::documents()[position - 1];
    ASSERT_EQ(doc.parseError, "") << place;

    rt::TraceCapture traces;
    // The level number picks the static hint's frame and level 13's ground outline.
    ClassSetDataGame::tekLevel = position;
    {
        ScenarioRunner runner;
        std::string reason;
        ASSERT_TRUE(runner.load(builtin_set::texts()[position - 1], &reason)) << place << ": " << reason;
        EXPECT_EQ(ClassPlayLevel::arrGameObjects.size(), doc.bodies.size()) << place << ": objects built from its bodies";
        int decidedAt = 0;
        for (int i = 0; i < kFrames; ++i) {
            runner.frame();
            if (!decidedAt && !runner.verdict().empty()) decidedAt = runner.frameNumber();
        }
        EXPECT_EQ(runner.verdict(), "") << place << ": decided without a shot, at frame " << decidedAt;
        runner.close();
    }
    for (const std::string& line : traces.lines()) {
        EXPECT_EQ(line.find("Не найден класс для объекта игры"), std::string::npos) << place << ": " << line;
        EXPECT_EQ(line.find("There is no definition of class"), std::string::npos) << place << ": " << line;
        EXPECT_EQ(line.find("skipped body"), std::string::npos) << place << ": " << line;
    }
    EXPECT_TRUE(ClassBaseBody::arrObject.empty()) << place;
    EXPECT_TRUE(ClassBaseBomb::arrCores.empty()) << place;
    EXPECT_TRUE(ClassCoreGaz::arrGaz.empty()) << place;
    EXPECT_TRUE(ClassNewSmoke::arrSmoke.empty()) << place;
    EXPECT_TRUE(ClassSmokeZaraza::arrSmZar.empty()) << place;
    EXPECT_TRUE(ClassAromat::arrAromat.empty()) << place;
    EXPECT_TRUE(ClassArbalet::arrArb.empty()) << place;
    EXPECT_TRUE(ClassBaseRat::arrRats.empty()) << place;
}

INSTANTIATE_TEST_SUITE_P(Documents, BuiltInSetRun, ::testing::Range(1, builtin_set::kDocuments + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Position" + std::to_string(info.param); });
