#pragma once
// What art places: symbol instances, inline shapes and inline texts, with their placement
// (name x y rotation scaleX scaleY alpha visible).
//
// In static child lists (a clip's one-frame shorthand, button states, bitmap content):
//   <place use="symbol" name? x? y? ...> <param name="label" value="mirror"/>* </place>
//   <shape name? x? y? ... paint attributes>primitives</shape>
//   <text name? x? y? ... text attributes>words</text>
// Inside a timeline key the key carries name and placement, and its content is the key's `use`
// or a single <shape> or <text> child; that child may carry only x and y, an offset of the content
// within the key's placement (a text box centred on the key's point, say). A key that uses a symbol
// may hold <param> elements, as <place> does.
//
// Text attributes: width, height, font, size, color, align (left, center, right), bold, italic,
// multiline, wordwrap, selectable, kind (static, dynamic, input). The element's text, trimmed,
// is what the field shows.
#include <pugixml.hpp>

#include <vector>

#include "runtime/art/SymbolDef.h"

namespace rt {

class ContentParser {
public:
    static bool isPlacement(const pugi::xml_node& node);
    static Placement placement(const pugi::xml_node& node);
    // Every child must be a placement element.
    static std::vector<Placement> placements(const pugi::xml_node& parent);

    // Placement attributes over `base` (attributes that are absent keep base's values).
    static InstanceProps props(const pugi::xml_node& node, const InstanceProps& base = {});
    // The content of a key: its `use`, or its one <shape>/<text> child, whose x and y go to offsetX
    // and offsetY (0 otherwise). Returns false for an empty key.
    static bool keyContent(const pugi::xml_node& key, Content& out, double& offsetX, double& offsetY);
};

}  // namespace rt
