#pragma once
// Colours and fills as art libraries write them:
//   "#rgb", "#rrggbb"; "none";
//   "linear(x0 y0 x1 y1, #c1 0, #c2 1)"      stops: colour, ratio 0..1, optional alpha
//   "radial(cx cy r, #c1 0, #c2 0.7 0.5)"    optionally "radial(cx cy r fx fy, ...)" with a focal point
// Faults throw ArtError.
#include <cstdint>
#include <string_view>

#include "runtime/display/Graphics.h"

namespace rt {

class PaintParser {
public:
    static std::uint32_t color(std::string_view text);
    // alpha multiplies a solid colour's opacity and every gradient stop's.
    static FillStyle fill(std::string_view text, double alpha = 1);
};

}  // namespace rt
