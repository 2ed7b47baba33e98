#pragma once
// Recorded shots as text: one a line, "frame: px,py -> ax,ay [hold]" ('#' starts a comment). The
// frame is the level's displayed frame of the press (1 is its first), the press and the aim are
// stage points, and the pointer is released at the aim `hold` frames after the press (default 3).
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/geom/Point.h"

struct Shot {
    int frame = 1;
    rt::Point press;
    rt::Point aim;
    int holdFrames = 3;
};

class ShotList {
public:
    // The chance every replay starts from, so a recorded list plays the same every time.
    static constexpr std::uint32_t randomSeed = 1;

    // Lines that do not read as a shot are skipped.
    static std::vector<Shot> parse(const std::string& text);
    // One shot a line; numbers read back as exactly the values written.
    static std::string line(const Shot& shot);
    // The header lines (each after "# "), the column legend and the shots.
    static std::string text(const std::vector<std::string>& header, const std::vector<Shot>& shots);
};
