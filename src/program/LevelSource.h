#pragma once
// A level named on a developer tool's command line or by a test: a number of the built-in set, or
// a document. A built-in level is reached as a player reaches it, from the main menu through the
// level select; a document is stored in its level's slot and started at once, as the editor's test
// play starts the working level 0 (a file named level_NN.xml plays under number NN, from slot NN,
// with the built-in set switched off).
#include <string>

#include "src/program/GameSession.h"

struct LevelSource {
    std::string text;        // the document ("" for a built-in level whose set lacks it)
    double number = 0;       // the level number the game plays it under
    bool builtIn = false;    // reached through the level select
    std::string name;        // "level 07" or the file's name
    std::string error;       // why it could not be had ("" when it can be played)

    static LevelSource builtInLevel(int number);
    static LevelSource document(std::string text, double number = 0, std::string name = "document");
    // A number picks the built-in level; anything else is a file path.
    static LevelSource resolve(const std::string& argument);
    // The whole text of a file; "" when it cannot be read.
    static std::string readText(const std::string& path);

    // Options of a headless session that plays this level on the given store folder, with the
    // replays' fixed chance.
    GameSession::Options sessionOptions(const std::string& storeFolder) const;
    // Takes a session made with those options through its start-up to the level's play screen,
    // before the level's first frame; false when it did not get there.
    bool reach(GameSession& session) const;
};
