#pragma once
// Where the renderer's rasters live and how they are laid down on the target. Two kinds:
// TextureCompositor keeps SDL textures and lets the SDL renderer (a GPU's, usually) composite them;
// CairoCompositor keeps cairo images and composites them on the CPU into a frame of its own that
// it keeps between frames, so only a damaged part is composed again and sent on.
#include <cairo.h>

#include <cstdint>

#include "runtime/geom/Matrix.h"
#include "runtime/render/CairoPainter.h"
#include "runtime/render/RasterCache.h"

namespace rt {

class Compositor {
public:
    virtual ~Compositor() = default;

    // The target's size in device pixels; false when it has none.
    virtual bool outputSize(int& w, int& h) = 0;
    // Whether the last frame's picture, of this size, is still there to be partly composed again.
    virtual bool keepsPicture(int w, int h) const { return false; }
    // Forgets the kept picture: the next frame is composed whole.
    virtual void invalidate() {}
    // Starts a frame of w by h device pixels: `picture` is cleared to the background (0xRRGGBB), the
    // rest of the target is black, and draws land inside `picture` only. With `damage`, only that
    // part is composed again and everything else keeps the last frame's pixels.
    virtual void begin(std::uint32_t background, int w, int h, const PixelRect& picture, const cairo_region_t* damage) = 0;
    // Hands the frame (or its damaged part) to the target; nothing is presented.
    virtual void end() = 0;
    // Takes a rendered premultiplied image into the entry; the image is consumed.
    virtual void adopt(RasterEntry& entry, cairo_surface_t* image) = 0;
    // Takes a reference to pixels that someone else owns and keeps current (a bitmap's own
    // surface), when the compositor can lay them down as they are; false otherwise.
    virtual bool share(RasterEntry& entry, cairo_surface_t* image) { return false; }
    // Frees what adopt() put into the entry.
    virtual void release(RasterEntry& entry) = 0;
    // A plain copy with the raster's top-left pixel at (x, y).
    virtual void drawAt(const RasterEntry& entry, long x, long y, std::uint8_t alpha) = 0;
    // Raster pixel (u, v) lands where t maps it; `smooth` filters the pixels.
    virtual void drawTransformed(const RasterEntry& entry, const Matrix& t, std::uint8_t alpha, bool smooth) = 0;
};

}  // namespace rt
