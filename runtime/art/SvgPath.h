#pragma once
// SVG path data ("M 0 0 L 10 0 Q 15 5 10 10 Z") turned into path commands: M L H V C S Q T A Z in
// both absolute and relative forms, with implicit repeats. Arcs become cubic curves.
// Faults throw ArtError with the position.
#include <string_view>
#include <vector>

#include "runtime/display/Graphics.h"

namespace rt {

class SvgPath {
public:
    static std::vector<PathCommand> parse(std::string_view d);
};

}  // namespace rt
