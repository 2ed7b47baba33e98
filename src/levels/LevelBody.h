#pragma once
// One placed object of a level as the editor holds it: name, geometry, and the seven optional
// values that are written only when above 0.
#include <string>

#include "src/levels/LevelOptionalValue.h"

struct LevelBody {
    std::string name;
    double x = 0, y = 0;
    double width = 0, height = 0;
    double rotation = 0;  // degrees, -180..180
    LevelOptionalValue mirrorShape, density, friction, restitution, strength, a_damp, l_damp;
};
