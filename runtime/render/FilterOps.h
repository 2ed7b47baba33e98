#pragma once
// Glow and drop shadow, computed in software on a group's rasterised pixels.
//
// The image is premultiplied ARGB32 (a cairo image surface) and already padded by filterPadding(),
// so what the filters spread out is not cut. Sizes (blur, distance) are in stage pixels and are
// multiplied by `scale`, the number of image pixels per stage pixel. Filters run in list order, each
// on the result of the previous one.
#include <cairo.h>

#include "runtime/display/Filters.h"

namespace rt {

class FilterOps {
public:
    // Pixels the filters may reach beyond the drawn content, on every side.
    static int padding(const FilterList& filters, double scale);
    // Applies the filters in place.
    static void apply(cairo_surface_t* image, const FilterList& filters, double scale);
    // One box-blur pass of a single channel, w by h, along x and y. A blur of b pixels averages a
    // window b pixels wide (fractional widths weigh the outer taps); b <= 1 leaves that axis alone.
    // Outside the image the channel is 0.
    static void boxBlur(float* channel, int w, int h, double blurX, double blurY);
};

}  // namespace rt
