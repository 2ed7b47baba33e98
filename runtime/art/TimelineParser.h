#pragma once
// A <clip>'s timeline: layers of keys, labels and scripts, expanded into one slot per layer and
// frame. A key lasts until its layer's next key (or the clip's end); tweens are interpolated here,
// so instances are not computed while the game runs.
//
// Identity: a key continues the instance of the key before it on its layer when it uses the same
// symbol under the same instance name, or when it says continue="1" (which also carries inline
// content over). Attributes such a key leaves out keep the values of the key before it.
// Symbol references stay unresolved (Content::symbolName) for the library to link.
#include <pugixml.hpp>

#include "runtime/art/SymbolDef.h"

namespace rt {

class TimelineParser {
public:
    static ClipDef parse(const pugi::xml_node& clip);
    // Quadratic ease of a tween fraction t (0..1): ease -1 starts slowly, 1 ends slowly, 0 is even.
    static double ease(double t, double ease);
};

}  // namespace rt
