/*
 * Finds the shot list of a built-in level by its number in the source tree and parses it into
 * shots.
 */
#pragma once
// The recorded shot lists of the built-in levels, tests/game/levels/solutions/level_NN.shots.
#include <cstdio>
#include <string>
#include <vector>

#include "src/program/LevelSource.h"
#include "src/program/ShotList.h"

namespace RecordedSolutions {

inline std::string folder() { return std::string(RATS_SOURCE_DIR) + "/tests/game/levels/solutions"; }

inline std::string path(int level) {
    // The number is padded to two digits: level 3 gives "/level_03.shots".
    char name[32];
    std::snprintf(name, sizeof name, "/level_%02d.shots", level);
    return folder() + name;
}

inline std::vector<Shot> shots(int level) { return ShotList::parse(LevelSource::readText(path(level))); }

}  // namespace RecordedSolutions
