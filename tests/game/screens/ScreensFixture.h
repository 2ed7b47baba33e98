#pragma once
// The whole program, headless, on a fresh local store of the test: the entry object on the stage,
// frames stepped until the screen flow runs. Clicks go to named children through the real pointer
// path. A restart is two lives of the program, each in a copy of the test process that shares
// only the store folder with the other, as two runs of the game share only the player's files.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/services/Links.h"
#include "runtime/services/Settings.h"
#include "src/MenuGame/ClassSelector.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/StructureGame/ClassControlGame.h"
#include "src/StructureGame/ClassControllStructureGame.h"
#include "src/program/GameSession.h"
#include "src/program/LevelReplay.h"
#include "src/program/LevelSource.h"
#include "src/program/ScratchFolder.h"
#include "support/RecordedSolutions.h"
#include "src/program/ShotList.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ClassStars.h"
#include "src/shell/ControlSounds.h"
#include "src/shell/kestrune.h"
#include "support/CopyChecks.h"

class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousOpener_ = rt::Links::setOpener([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        stopProgram();
        rt::Links::setOpener(previousOpener_);
    }

    // Starts the program and steps until the screen flow runs.
    void startProgram() {
        ASSERT_FALSE(game_) << "one program per process";
        GameSession::Options o;
        o.headless = true;
        o.storeFolder = store_.path();
        o.seed = ShotList::randomSeed;  // the recorded solutions play as they were found
        game_ = std::make_unique<GameSession>(o);
        ASSERT_TRUE(game_->startUp()) << game_->error();
    }
    // The window closes: the screen goes and the store is written out.
    void stopProgram() {
        if (!game_) return;
        replay_.reset();
        game_->quit();
        game_.reset();
    }
    // One life of the program in a copy of this process: started, `work`, closed as the window
    // closes. The test process itself never starts the program, so the next life starts as new.
    void life(const std::function<void()>& work) {
        CopyChecks::run([&] {
            startProgram();
            if (started()) work();
            stopProgram();
        });
    }

    GameSession& game() { return *game_; }
    rt::Runtime& runtime() { return game_->runtime(); }
    static bool started() { return kestrune::qqq && kestrune::qqq->gameStarted(); }
    static ClassControllStructureGame& flow() { return *kestrune::qqq->objectControllStructureGame; }

    void steps(int n) { game_->steps(n); }

    // Clicks the middle of a named descendant of the screen (through the pointer: over, press,
    // release, click), then runs that frame.
    void clickOn(const std::shared_ptr<rt::DisplayObjectContainer>& root, const std::string& path) {
        auto target = find(root, path);
        ASSERT_TRUE(target) << "no child " << path;
        ASSERT_TRUE(game_->clickOn(target)) << path << " is not on the stage";
    }
    // "a/b/c": children by name, one level each.
    static std::shared_ptr<rt::DisplayObject> find(std::shared_ptr<rt::DisplayObjectContainer> root, const std::string& path) {
        std::shared_ptr<rt::DisplayObject> at = root;
        std::size_t start = 0;
        while (at && start <= path.size()) {
            std::size_t slash = path.find('/', start);
            std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(at);
            at = c ? c->getChildByName(name) : nullptr;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }

    // Frames until the play screen's level is on the stage (none of its frames run yet).
    void stepUntilLevel(int limit = 300) {
        for (int f = 0; f < limit && !game_->playLevel(); ++f) steps(1);
        ASSERT_TRUE(game_->playLevel()) << "no play screen came";
    }
    // On the level select: clicks the icon of a built-in level and follows the level with a replay
    // of its recorded solution, to be fired shot by shot with the pointer.
    void startReplay(int level) {
        replay_.reset();
        ASSERT_TRUE(flow().selectorLevels) << "not on the level select";
        clickOn(flow().selectorLevels->arrForeMovieLevel.at(std::size_t(level - 1)), "but");
        stepUntilLevel();
        auto shots = RecordedSolutions::shots(level);
        ASSERT_FALSE(shots.empty()) << "no recorded solution of level " << level;
        replay_ = std::make_unique<LevelReplay>(*game_);
        ASSERT_TRUE(replay_->attach());
        replay_->setShots(shots);
    }
    // The same, played until the level's verdict: a win. The replay stays for its score and frames.
    void winLevel(int level) {
        startReplay(level);
        ASSERT_TRUE(replay_);
        ASSERT_EQ(replay_->run(2000), ClassBaseLevel::LEVEL_WIN) << replay_->summary();
    }
    LevelReplay& replay() { return *replay_; }
    // The play screen's level reports an outcome, where a test is about the screens' answer to it
    // rather than about the play.
    void report(const char* reason) {
        auto level = flow().controlGame->objectLevel;
        level->nameCurEvent = reason;
        level->dispatchEvent(rt::Event(ClassBaseLevel::EVENT_LEVEL));
    }

    std::vector<std::string> opened_;

private:
    ScratchFolder store_{"rats-screens"};
    std::unique_ptr<GameSession> game_;
    std::unique_ptr<LevelReplay> replay_;
    rt::Links::Opener previousOpener_;
};
