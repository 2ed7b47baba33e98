#pragma once
// A 32-bit ARGB image held in a premultiplied cairo image surface.
//
// Pixels go in and out as straight (un-premultiplied) 0xAARRGGBB, so a colour with a low alpha loses
// some precision on the way through, as in any premultiplied store. An opaque bitmap
// (transparent = false) keeps every pixel at alpha 0xFF.
//
// Every change gives the bitmap a new version() drawn from one counter shared by all bitmaps, so a
// version names one look of one bitmap for as long as the program runs (the renderer keys its
// textures on it).
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/geom/Matrix.h"
#include "runtime/geom/Point.h"
#include "runtime/geom/Rectangle.h"

namespace rt {

class DisplayObject;

class BitmapData {
public:
    static constexpr int kMaxSide = 8192;

    // Throws std::invalid_argument when a side is not in 1..kMaxSide.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // 0 once disposed.
    int width() const { return width_; }
    int height() const { return height_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    bool transparent() const { return transparent_; }
    bool disposed() const { return surface_ == nullptr; }
    std::uint64_t version() const { return version_; }

    // Straight ARGB; 0 outside the image.
    std::uint32_t getPixel32(int x, int y) const;
    // The colour without its alpha (0xRRGGBB).
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    // Outside the image nothing happens.
    void setPixel32(int x, int y, std::uint32_t argb);
    // Replaces the pixels of the rectangle (cut at the image) with the colour; no blending.
    void fillRect(const Rectangle& r, std::uint32_t argb);

    // Renders the subtree of source in source's own coordinates through m: the source's own position,
    // scale, rotation, alpha, filters and mask are not applied; its hidden children are skipped.
    // Whatever falls outside 0..width, 0..height is cut off. Drawn over the existing pixels.
    void draw(const DisplayObject& source, const Matrix& m = {}, bool smoothing = true);
    void draw(const BitmapData& source, const Matrix& m = {}, bool smoothing = true);

    // Copies the source rectangle (cut at both images) to destPoint. Without mergeAlpha the pixels,
    // alpha included, replace the destination's; with it they are laid over them.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint, bool mergeAlpha = false);

    std::shared_ptr<BitmapData> clone() const;
    // Frees the pixels. Afterwards the bitmap is 0 by 0 and every operation does nothing.
    void dispose();

    // Writes the image as PNG. Returns false on failure or when disposed.
    bool savePng(const std::string& path) const;

    // Direct access for painting code. surface() is flushed; after drawing into it with cairo or
    // writing its pixels, call changed().
    cairo_surface_t* surface() const;
    void changed();

private:
    std::uint32_t* row(int y) const;
    void bump();

    int width_ = 0, height_ = 0;
    bool transparent_ = true;
    cairo_surface_t* surface_ = nullptr;
    std::uint64_t version_ = 0;
};

}  // namespace rt
