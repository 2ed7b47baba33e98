/*
 * Drives one game session through a test. The play method builds the session on the scratch store,
 * wraps it in a replay, brings it to the level and attaches the replay; the stepping methods then
 * work through that replay. Leaving goes the other way round, and the static registries are
 * checked once the session has quit.
 */
#include "support/GameFixture.h"

#include "src/PlayLevels/rats/ClassArbalet.h"
#include "src/PlayLevels/rats/cores/ClassAromat.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/PlayLevels/rats/cores/ClassCoreGaz.h"
#include "src/PlayLevels/rats/cores/ClassNewSmoke.h"
#include "src/PlayLevels/rats/cores/ClassSmokeZaraza.h"
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/Tela/ClassBaseBody.h"

void GameFixture::play(const LevelSource& level) {
    // A failed ASSERT_ leaves only this method, and the calling test goes on.
    ASSERT_FALSE(game_) << "one game per test process";
    ASSERT_EQ(level.error, "");
    game_ = std::make_unique<GameSession>(level.sessionOptions(store_.path()));
    // The replay is built on the session object, so the session has to exist first.
    replay_ = std::make_unique<LevelReplay>(*game_);
    ASSERT_TRUE(level.reach(*game_)) << "the level's play screen did not come: " << game_->error();
    ASSERT_TRUE(replay_->attach());
}

void GameFixture::frames(int n) {
    ASSERT_TRUE(replay_);
    for (int i = 0; i < n; ++i) replay_->frame();
}

std::string GameFixture::run(const std::vector<Shot>& shots, int maxFrame) {
    // Without a replay the verdict is this text, so a test comparing verdicts fails with a
    // readable reason.
    if (!replay_) return "no game";
    replay_->setShots(shots);
    return replay_->run(maxFrame);
}

ClassPlayLevel& GameFixture::level() {
    auto level = replay_ ? std::dynamic_pointer_cast<ClassPlayLevel>(replay_->level()) : nullptr;
    // Also thrown when the stage holds a level of another class.
    if (!level) throw std::runtime_error("no play level on the stage");
    return *level;
}

void GameFixture::quit() {
    // A test may quit by itself; the call from TearDown then finds no game and returns.
    if (!game_) return;
    // The replay goes before the session it was built on.
    replay_.reset();
    game_->quit();
    // The level went with its screen: nothing of it is left in any registry.
    EXPECT_TRUE(ClassBaseLevel::arrGameObjects.empty());
    EXPECT_TRUE(ClassBaseBody::arrObject.empty());
    EXPECT_TRUE(ClassBaseBomb::arrCores.empty());
    EXPECT_TRUE(ClassCoreGaz::arrGaz.empty());
    EXPECT_TRUE(ClassNewSmoke::arrSmoke.empty());
    EXPECT_TRUE(ClassSmokeZaraza::arrSmZar.empty());
    EXPECT_TRUE(ClassAromat::arrAromat.empty());
    EXPECT_TRUE(ClassArbalet::arrArb.empty());
    EXPECT_TRUE(ClassBaseRat::arrRats.empty());
    EXPECT_FALSE(ClassArbalet::objectBomb);
    game_.reset();
}

void GameFixture::TearDown() { quit(); }

std::string GameFixture::fixture(const std::string& relativePath) {
    return LevelSource::readText(std::string(RATS_SOURCE_DIR) + "/tests/" + relativePath);
}
