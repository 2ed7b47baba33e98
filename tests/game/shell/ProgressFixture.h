#pragma once
// The program's progress on a fresh local store of the test. A restart is a second run of the
// program: each run is a copy of the test process (which itself never starts the program), started
// up to its first screen and ended by a crash (a copy ends without writing anything more) or by
// closing the window (every store flushed). The runs share only the store folder, as two runs of
// the game share only the player's files.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "runtime/services/Settings.h"
#include "runtime/services/Store.h"
#include "src/program/GameSession.h"
#include "src/program/ScratchFolder.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassInformGame.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ClassStars.h"
#include "support/CopyChecks.h"

class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override { rt::Settings::set(rt::Settings::STORE_FOLDER, folder_.path()); }
    void TearDown() override { game_.reset(); }

    // Starts the program in this process, up to its first screen (a test of one run).
    void startUp() {
        ASSERT_FALSE(game_) << "one program per process";
        GameSession::Options o;
        o.storeFolder = folder_.path();
        game_ = std::make_unique<GameSession>(o);
        ASSERT_TRUE(game_->startUp()) << game_->error();
    }
    // A run of the program in a copy of this process: the start-up, `work`, then the end.
    void crashingRun(const std::function<void()>& work) { run(work, false); }
    void closingRun(const std::function<void()>& work) { run(work, true); }
    // The player's files as a run before this program's first left them: `work` on the store,
    // flushed, in a copy that never starts the program.
    void beforeFirstRun(const std::function<void()>& work) {
        CopyChecks::run([&] {
            work();
            rt::Store::flushAll();
        });
    }

    static std::shared_ptr<rt::Store> store() { return ClassSetDataGame::store(); }

private:
    void run(const std::function<void()>& work, bool close) {
        CopyChecks::run([&] {
            startUp();
            if (!game_ || !game_->started()) return;
            work();
            if (close) game_->quit();
            // Otherwise the copy ends here without a flush, as a crash would end the program.
        });
    }

    ScratchFolder folder_{"rats-progress"};
    std::unique_ptr<GameSession> game_;
};
