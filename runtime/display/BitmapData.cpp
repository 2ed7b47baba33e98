/*
 * Keeps pixels in a cairo surface and changes them in two ways: by writing rows directly, or by
 * letting cairo paint on them. Colours are premultiplied on the way in and converted back on
 * reading. Direct writers flush the surface, touch rows, mark it dirty and take a new version; the
 * cairo paths leave those last steps to changed(), which also restores full alpha on opaque
 * bitmaps. A null surface means disposed, and the operations test for it first.
 */
#include "runtime/display/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/render/CairoPainter.h"
#include "runtime/render/Premultiply.h"
#include "runtime/render/CairoCheck.h"

namespace rt {

namespace {

// Incrementing before returning makes the first version 1, so 0 stays the value of a bitmap that
// has not been filled yet.
std::uint64_t nextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Integer pixel span [lo, hi) of a rectangle edge pair, cut at 0..limit.
void span(double start, double size, int limit, int& lo, int& hi) {
    // The end is floored from start + size, not from size alone, so rectangles that share an edge
    // neither overlap nor leave a gap. Start -2.5 with size 5 gives -3 and 2, cut to [0, 2).
    double a = std::floor(start), b = std::floor(start + size);
    if (!std::isfinite(a) || !std::isfinite(b)) { lo = hi = 0; return; }
    // Clamping comes before the cast because converting a double outside int's range is undefined.
    lo = int(std::clamp(a, 0.0, double(limit)));
    hi = int(std::clamp(b, 0.0, double(limit)));
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument("BitmapData: invalid size " + std::to_string(width) + "x" + std::to_string(height));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through a surface in an error state, not a null pointer. It is
    // released here because the destructor does not run when a constructor throws.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        width_ = height_ = 0;
        throw std::runtime_error("BitmapData: out of memory");
    }
    fillRect(rect(), fillColor);
}

BitmapData::~BitmapData() {
    if (surface_) cairo_surface_destroy(surface_);
}

void BitmapData::bump() { version_ = nextVersion(); }

// The stride counts bytes, so the offset is added before the cast to pixels. Callers must have a
// live surface, a y inside the image and a flushed surface.
std::uint32_t* BitmapData::row(int y) const {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_) + std::size_t(y) * cairo_image_surface_get_stride(surface_));
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    return unpremultiply(row(y)[x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000u;
    cairo_surface_flush(surface_);
    row(y)[x] = premultiply(argb);
    cairo_surface_mark_dirty(surface_);
    bump();
}

void BitmapData::fillRect(const Rectangle& r, std::uint32_t argb) {
    if (!surface_) return;
    if (!transparent_) argb |= 0xFF000000u;
    int x0, x1, y0, y1;
    span(r.x, r.width, width_, x0, x1);
    span(r.y, r.height, height_, y0, y1);
    cairo_surface_flush(surface_);
    std::uint32_t p = premultiply(argb);
    for (int y = y0; y < y1; ++y) std::fill(row(y) + x0, row(y) + x1, p);
    cairo_surface_mark_dirty(surface_);
    bump();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& m, bool smoothing) {
    if (!surface_) return;
    cairo_t* cr = cairo_create(surface_);
    // cairo_matrix_t takes its fields in this same order: x column, y column, then translation.
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    CairoPainter painter;
    painter.setSmoothing(smoothing);
    painter.paintContent(cr, source);
    CairoCheck::ok(cr, "drawing into a bitmap");
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    changed();
}

void BitmapData::draw(const BitmapData& source, const Matrix& m, bool smoothing) {
    if (!surface_ || !source.surface_) return;
    cairo_t* cr = cairo_create(surface_);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    // Cairo fixes the source to the matrix in force at this call, so the matrix must be set first.
    // The call also installs a new pattern, so the filter has to be set after it.
    cairo_set_source_surface(cr, source.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    CairoCheck::ok(cr, "drawing a bitmap into a bitmap");
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    changed();
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint, bool mergeAlpha) {
    if (!surface_ || !source.surface_) return;
    int sx0, sx1, sy0, sy1;
    span(sourceRect.x, sourceRect.width, source.width_, sx0, sx1);
    span(sourceRect.y, sourceRect.height, source.height_, sy0, sy1);
    if (sx1 <= sx0 || sy1 <= sy0) return;
    // The destination moves with the part of the source rectangle that was cut away.
    double dxf = std::floor(destPoint.x) + (sx0 - std::floor(sourceRect.x));
    // With sourceRect.y = -3 and destPoint.y = 10, sy0 is 0 and the first copied row lands on 13.
    double dyf = std::floor(destPoint.y) + (sy0 - std::floor(sourceRect.y));
    if (!std::isfinite(dxf) || !std::isfinite(dyf)) return;
    // The limit keeps the casts and later additions in range, even for a 32-bit long, while
    // staying far outside any bitmap.
    long dx = long(std::clamp(dxf, -1e9, 1e9)), dy = long(std::clamp(dyf, -1e9, 1e9));

    // A copy from a bitmap into itself reads a snapshot of the source rows.
    std::vector<std::uint32_t> scratch;
    cairo_surface_flush(source.surface_);
    cairo_surface_flush(surface_);
    for (int sy = sy0; sy < sy1; ++sy) {
        long ty = dy + (sy - sy0);
        if (ty < 0 || ty >= height_) continue;
        const std::uint32_t* src = source.row(sy);
        if (&source == this) {
            scratch.assign(src, src + source.width_);
            src = scratch.data();
        }
        std::uint32_t* dst = row(int(ty));
        for (int sx = sx0; sx < sx1; ++sx) {
            long tx = dx + (sx - sx0);
            if (tx < 0 || tx >= width_) continue;
            std::uint32_t s = src[sx];
            if (!source.transparent_) s |= 0xFF000000u;
            if (mergeAlpha) {
                std::uint32_t inv = 255 - (s >> 24), d = dst[tx];
                auto ch = [&](int shift) {
                    // Source-over on premultiplied channels, with 127 added to round to nearest. A
                    // source channel of 128 at alpha 128 over 255 gives 128 + (255 * 127 + 127) /
                    // 255 = 255. The cap stops a sum above 255 from spilling into the next
                    // channel.
                    std::uint32_t v = ((s >> shift) & 0xFF) + (((d >> shift) & 0xFF) * inv + 127) / 255;
                    return std::min(v, 255u) << shift;
                };
                s = ch(24) | ch(16) | ch(8) | ch(0);
            }
            // Setting only the alpha byte would leave the colour darkened by its old alpha, so it
            // is made straight first.
            if (!transparent_) s = premultiply(unpremultiply(s) | 0xFF000000u);
            dst[tx] = s;
        }
    }
    cairo_surface_mark_dirty(surface_);
    bump();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    if (!surface_) return nullptr;
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
    copy->copyPixels(*this, rect(), {0, 0}, false);
    return copy;
}

void BitmapData::dispose() {
    if (!surface_) return;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    width_ = height_ = 0;
    // A new version on disposal stops anything keyed on the old one from matching.
    bump();
}

bool BitmapData::savePng(const std::string& path) const {
    if (!surface_) return false;
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// The caller gets a borrowed pointer, null once disposed, and must not destroy it.
cairo_surface_t* BitmapData::surface() const {
    if (surface_) cairo_surface_flush(surface_);
    return surface_;
}

void BitmapData::changed() {
    if (!surface_) return;
    cairo_surface_flush(surface_);
    if (!transparent_) {
        // Drawing with cairo can leave rounding in the alpha byte; an opaque bitmap stays opaque.
        for (int y = 0; y < height_; ++y) {
            std::uint32_t* r = row(y);
            for (int x = 0; x < width_; ++x)
                if ((r[x] >> 24) != 255) r[x] = premultiply(unpremultiply(r[x]) | 0xFF000000u);
        }
    }
    cairo_surface_mark_dirty(surface_);
    bump();
}

}  // namespace rt
