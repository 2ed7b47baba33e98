/*
 * Turns one argument into a level's text and number, taken from the built-in set or from a file.
 * Failures are not thrown: the caller finds them in error.
 */
#include "src/PlayLevels/rats/LevelSource.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "src/levels/ClassAllLevels.h"

std::string LevelSource::readText(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

LevelSource LevelSource::builtIn(int n) {
    LevelSource s;
    char name[32];
    std::snprintf(name, sizeof name, "level %02d", n);
    s.name = name;
    s.number = n;
    auto doc = ClassAllLevels::getStrCodeLevel(double(n));
    if (!doc)
        s.error = "the built-in set has no level " + std::to_string(n);
    else
        s.text = doc->toString();
    return s;
}

LevelSource LevelSource::resolve(const std::string& argument) {
    char* end = nullptr;
    long n = std::strtol(argument.c_str(), &end, 10);
    // The whole argument must be digits to count as a number: "12" is built-in level 12, "12a" is
    // a path.
    if (!argument.empty() && end && *end == '\0') return builtIn(int(n));
    LevelSource s;
    s.name = argument;
    s.text = readText(argument);
    // An empty file counts as unreadable too.
    if (s.text.empty()) s.error = "cannot read " + argument;
    std::smatch m;
    static const std::regex numbered(R"((^|/)level_(\d+)\.xml$)");
    // "maps/level_07.xml" gives 7; other names keep the default 1.
    if (std::regex_search(argument, m, numbered)) s.number = std::atoi(m[2].str().c_str());
    return s;
}
