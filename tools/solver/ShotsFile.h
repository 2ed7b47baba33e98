#pragma once
// Shot lists as text files: one shot a line, "frame: px,py -> ax,ay hold", under a comment header.
// Numbers are written so that reading them back gives exactly the values that were played.
#include <string>
#include <vector>

#include "src/PlayLevels/rats/ScenarioRunner.h"

class ShotsFile {
public:
    static std::string line(const ScenarioRunner::Shot& shot);
    // The header lines (each written after "# "), the column legend and the shots.
    static std::string text(const std::vector<std::string>& header, const std::vector<ScenarioRunner::Shot>& shots);
    static bool write(const std::string& path, const std::string& text);
};
