#pragma once
// Where the renderer's rasters live and how they are laid down on the target. Two kinds:
// TextureCompositor keeps SDL textures and lets the SDL renderer (a GPU's, usually) composite them;
// CairoCompositor keeps cairo images and composites them on the CPU into one frame that goes to
// SDL as a single copy, several times faster than the SDL software renderer's own blending.
#include <cairo.h>

#include <cstdint>

#include "runtime/geom/Matrix.h"
#include "runtime/render/RasterCache.h"

namespace rt {

class Compositor {
public:
    virtual ~Compositor() = default;

    // Starts a frame of w by h device pixels cleared to the background (0xRRGGBB).
    virtual void begin(std::uint32_t background, int w, int h) = 0;
    // Hands the frame to the target (it is not presented).
    virtual void end() = 0;
    // Takes a rendered premultiplied image into the entry; the image is consumed.
    virtual void adopt(RasterEntry& entry, cairo_surface_t* image) = 0;
    // Frees what adopt() put into the entry.
    virtual void release(RasterEntry& entry) = 0;
    // A plain copy with the raster's top-left pixel at (x, y).
    virtual void drawAt(const RasterEntry& entry, long x, long y, std::uint8_t alpha) = 0;
    // Raster pixel (u, v) lands where t maps it; `smooth` filters the pixels.
    virtual void drawTransformed(const RasterEntry& entry, const Matrix& t, std::uint8_t alpha, bool smooth) = 0;
    // A bitmap's own pixels, not cached (CairoCompositor only; others return false).
    virtual bool drawImage(cairo_surface_t* image, long x, long y, std::uint8_t alpha) { return false; }
};

}  // namespace rt
