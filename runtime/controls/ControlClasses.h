#pragma once
// The runtime's controls as the class registry knows them ("rt::CheckBox", "rt::RadioButton",
// "rt::NumericStepper", "rt::ScrollBar", "rt::List", "rt::ComboBox"): every art library can name
// them as a clip's base without the program registering anything.
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/ClassRegistry.h"

namespace rt {

class ControlClasses {
public:
    static std::vector<std::pair<std::string, ClassRegistry::Factory>> factories();
};

}  // namespace rt
