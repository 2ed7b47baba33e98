#pragma once
// Cairo path building for vector content, shared by the geometry queries (bounds, hit tests) and
// the renderer, so what is measured is exactly what is painted.
#include <cairo.h>

#include "runtime/display/Graphics.h"

namespace rt {

// Appends the path's commands to the context's current path (in the current user space).
// Quadratic curves become the equivalent cubic ones.
void appendCairoPath(cairo_t* cr, const GraphicsPath& path);
// Sets the fill rule of the path (even-odd or non-zero winding).
void applyCairoFillRule(cairo_t* cr, const GraphicsPath& path);
// Sets width, caps and joints of the line style. A thickness of 0 draws a 1 unit hairline.
void applyCairoStroke(cairo_t* cr, const LineStyle& line);

}  // namespace rt
