#pragma once
// A <shape> element: vector primitives drawn in document order, each with its own paint.
//
//   <shape fill="#884400" stroke="#000" stroke-width="1">      paint given here is inherited
//     <path d="M0 0 L10 0 L5 8 Z"/>
//     <rect x y w h r?/>   <circle cx cy r/>   <ellipse cx cy rx ry/>
//     <polygon points="0,0 10,0 5,8"/>   <polyline points="..."/>
//   </shape>
//
// Paint attributes: fill (colour, none, linear(...), radial(...); default black), fill-alpha,
// fill-rule (nonzero or evenodd; default nonzero), stroke (colour or none; default none),
// stroke-width (default 1; 0 is a hairline), stroke-alpha, stroke-linecap (round, butt, square),
// stroke-linejoin (round, miter, bevel).
#include <pugixml.hpp>

#include <memory>

#include "runtime/display/Graphics.h"

namespace rt {

class ShapeParser {
public:
    static std::shared_ptr<const GraphicsData> parse(const pugi::xml_node& shape);
};

}  // namespace rt
