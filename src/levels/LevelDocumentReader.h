#pragma once
// Reading level documents. A document is an XML tree whose root (any name) holds one or more
// `jopa` levels; each holds `bodies` with `body` elements and a `setting` with `core` elements.
// Unknown elements and attributes are ignored everywhere.
//
// The game reads every `jopa` in order, takes the last `setting` over all of them and, for its
// core queue, the first `core` of that setting. The editor takes the same setting but its last
// `core`, and keeps the optional body values as described in readForEditor.
#include <string>
#include <vector>

#include "runtime/services/XmlDocument.h"
#include "src/levels/LevelData.h"

class LevelDocumentReader {
public:
    // The root's `jopa` children in document order.
    static std::vector<rt::XmlElement> levels(const rt::XmlDocument& document);
    // The last `setting` child over all `jopa`; empty when there is none.
    static rt::XmlElement lastSetting(const rt::XmlDocument& document);
    // The `list` of the first / last `core` child of a setting ("" without one).
    static std::string firstCoreList(const rt::XmlElement& setting);
    static std::string lastCoreList(const rt::XmlElement& setting);
    // The letters of a core list that make cores, in order: "s", "b", "g", "c", "z" (case matters).
    static std::string coreLetters(const std::string& list);

    // The editor's reading: the level attributes of the first `jopa` (missing ones empty), the bodies
    // of every `jopa` in order, and the last core of the last setting. Geometry reads as numbers
    // (absent, empty or non-numeric as 0); `rotation`, `a_damp` and `l_damp` are kept when not 0,
    // the other optional values when above 0, each with its text.
    static LevelData readForEditor(const rt::XmlDocument& document);
};
