/*
 * Finds a level attribute by its name: the position in kAttributeNames is also the slot in the
 * attributes array, and an unknown name throws std::out_of_range.
 */
#include "src/levels/LevelData.h"

#include <stdexcept>

namespace {
std::size_t indexOf(const std::string& name) {
    for (std::size_t i = 0; i < LevelData::kAttributeNames.size(); ++i)
        if (name == LevelData::kAttributeNames[i]) return i;
    throw std::out_of_range("not a level attribute: " + name);
}
}  // namespace

std::string& LevelData::attribute(const std::string& name) { return attributes[indexOf(name)]; }
const std::string& LevelData::attribute(const std::string& name) const { return attributes[indexOf(name)]; }
