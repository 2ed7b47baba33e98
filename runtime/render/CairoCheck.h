#pragma once
// Whether a cairo surface or context is sound. Cairo turns a surface or context that failed (a size
// past its limits, memory refused, a drawing error) into an inert error object: what is drawn on it
// is lost without a word. Every place that makes one asks here; a failed one is reported (once per
// place, not every frame) and skipped, so the rest of the frame still draws.
#include <cairo.h>

namespace rt {

class CairoCheck {
public:
    static bool ok(cairo_surface_t* surface, const char* where);
    static bool ok(cairo_t* context, const char* where);
};

}  // namespace rt
