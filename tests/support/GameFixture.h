#pragma once
// The game itself, headless, on a scratch store, taken to a level the way a player reaches it (a
// built-in level through the main menu and the level select; a document as the editor's working
// level), with the level's frames stepped and shots fired through the pointer. Quitting the game at
// the end must leave every registry of play objects empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/PlayLevels/rats/ClassPlayLevel.h"
#include "src/program/GameSession.h"
#include "src/program/LevelReplay.h"
#include "src/program/LevelSource.h"
#include "src/program/ScratchFolder.h"
#include "src/program/ShotList.h"

class GameFixture : public ::testing::Test {
protected:
    void TearDown() override;

    // Starts the game on the level (at its frame 0: on the stage, none of its frames run yet).
    void play(const LevelSource& level);
    void playDocument(const std::string& text) { play(LevelSource::document(text)); }
    void playBuiltIn(int number) { play(LevelSource::builtInLevel(number)); }

    // The level's displayed frames, with the shots due on them.
    void frames(int n);
    // Fires the shots and runs frames until a verdict or the level's frame maxFrame.
    std::string run(const std::vector<Shot>& shots, int maxFrame = 2000);
    // Ends the game as closing the window does (also done after each test).
    void quit();

    GameSession& game() { return *game_; }
    LevelReplay& replay() { return *replay_; }
    ClassPlayLevel& level();
    int frameNumber() const { return replay_ ? replay_->frameNumber() : 0; }

    // A fixture file of the test tree.
    static std::string fixture(const std::string& relativePath);

private:
    ScratchFolder store_{"rats-test"};
    std::unique_ptr<GameSession> game_;
    std::unique_ptr<LevelReplay> replay_;
};
