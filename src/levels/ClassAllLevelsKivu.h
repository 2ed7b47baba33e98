#pragma once
// The holder of the built-in level set: the document texts compiled into the program under
// "levels/level_NN.xml", in set order. Every build makes fresh documents from the texts.
#include <string>
#include <vector>

#include "runtime/services/XmlDocument.h"

class ClassAllLevelsKivu {
public:
    // The whole set, parsed anew. When ClassFlags::isSaveLevelsFromCodeToShara is on, document i
    // (from 0) is also stored in storage slot i + 1, each with a flush; the switch is cleared by
    // every build. A text that does not parse stands as an empty document (root `xml`, no level),
    // so positions never shift.
    static std::vector<rt::XmlDocument> levelsKivu();

    // The texts of the set in order (the embedded files whose names start with "levels/level_").
    static std::vector<std::string> texts();
};
