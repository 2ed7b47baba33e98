#pragma once
// Lookup in the built-in level set by level number, counted from 1.
#include <optional>

#include "runtime/services/XmlDocument.h"

class ClassAllLevels {
public:
    // A fresh copy of document n; nothing for a number that is not a whole number from 1 to the
    // size of the set. Builds the whole set (see ClassAllLevelsKivu::levelsKivu).
    static std::optional<rt::XmlDocument> getStrCodeLevel(double n);
};
