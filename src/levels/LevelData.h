#pragma once
// A level as the editor holds it between reading and writing a document: the ten level attributes
// (a missing one as empty text), the bodies in stacking order (bottom first) and the core setting.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "src/levels/LevelBody.h"

struct LevelData {
    // The level attributes, in the order the writer puts them.
    static constexpr std::array<const char*, 10> kAttributeNames = {
        "nameLevel", "nickLevel", "numberLevel", "fon", "alphaKonstruktor",
        "xKonstruktor", "yKonstruktor", "selectedType", "xL", "yL"};

    std::array<std::string, 10> attributes;
    std::vector<LevelBody> bodies;
    // The core field of the settings tab; absent when the document had no setting.
    std::optional<std::string> coreList;
    double coreNum = 1;

    std::string& attribute(const std::string& name);
    const std::string& attribute(const std::string& name) const;
};
