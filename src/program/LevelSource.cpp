/*
 * Turns a level number or a file into a level the game can play, and takes a session to it.
 * Problems are kept as text in the error field instead of being thrown, so callers check it before
 * they play. sessionOptions() and reach() belong together: the first decides whether the session
 * starts at the main menu or on the level, the second relies on it.
 */
#include "src/program/LevelSource.h"

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "src/levels/ClassAllLevels.h"
#include "src/program/ShotList.h"

std::string LevelSource::readText(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

LevelSource LevelSource::builtInLevel(int n) {
    LevelSource s;
    char name[32];
    std::snprintf(name, sizeof name, "level %02d", n);
    s.name = name;
    s.number = n;
    s.builtIn = true;
    auto doc = n >= 1 && n <= 30 ? ClassAllLevels::getStrCodeLevel(double(n)) : std::nullopt;
    if (!doc)
        s.error = "the built-in set plays no level " + std::to_string(n);
    else
        s.text = doc->toString();
    return s;
}

LevelSource LevelSource::document(std::string text, double number, std::string name) {
    LevelSource s;
    s.text = std::move(text);
    s.number = number;
    s.name = std::move(name);
    if (s.text.empty()) s.error = "the document is empty";
    return s;
}

LevelSource LevelSource::resolve(const std::string& argument) {
    char* end = nullptr;
    long n = std::strtol(argument.c_str(), &end, 10);
    // The whole argument must be digits: "7" is built-in level 7, "7.xml" is a path.
    if (!argument.empty() && end && *end == '\0') return builtInLevel(int(n));
    double number = 0;
    std::smatch m;
    // "sets/level_07.xml" gives 7, but "mylevel_07.xml" does not match and plays as level 0.
    static const std::regex numbered(R"((^|/)level_(\d\d?)\.xml$)");
    if (std::regex_search(argument, m, numbered)) number = std::atoi(m[2].str().c_str());
    LevelSource s = document(readText(argument), number, argument);
    std::error_code ec;
    // Replaces the general message of document() with one naming the file; the error code overload
    // keeps the file check from throwing.
    if (s.text.empty()) s.error = std::filesystem::is_regular_file(argument, ec) ? argument + " is empty" : "cannot read " + argument;
    return s;
}

GameSession::Options LevelSource::sessionOptions(const std::string& storeFolder) const {
    GameSession::Options o;
    o.headless = true;
    o.storeFolder = storeFolder;
    o.seed = ShotList::randomSeed;
    // A built-in level sets no start level, so the session stops at the main menu, where
    // openLevel() begins.
    if (!builtIn) {
        o.startLevel = int(number);
        o.document = text;
    }
    return o;
}

bool LevelSource::reach(GameSession& session) const {
    if (!session.startUp()) return false;
    if (builtIn) return session.openLevel(int(number));
    return session.playLevel() != nullptr;
}
