#pragma once
// Writing level documents the way the editor does: root `xml`, one `jopa` with all ten level
// attributes (missing ones empty), `bodies` in stacking order, and a `setting` with one `core`.
//
// Per body: `name`, `width`, `height`, `x`, `y` (each rounded to the nearest integer, halves
// upward; a "zomby" is always 48 by 53), `rotation` when not 0 (unrounded), then `mirrorShape`,
// `density`, `friction`, `restitution`, `strength`, `a_damp`, `l_damp`, each only when above 0.
#include <string>
#include <vector>

#include "runtime/services/XmlDocument.h"
#include "src/levels/LevelData.h"

class LevelDocumentWriter {
public:
    static rt::XmlDocument write(const LevelData& level);

    // The stacking group of a body name (0 at the bottom). The editor keeps its canvas sorted by it.
    static int stackingGroup(const std::string& name);
    // A stable sort of bodies by stacking group.
    static void sortForStacking(std::vector<LevelBody>& bodies);
};
