#include "runtime/render/CairoCompositor.h"

namespace rt {

CairoCompositor::~CairoCompositor() {
    if (cr_) end();
    if (frame_) SDL_DestroyTexture(frame_);
}

void CairoCompositor::begin(std::uint32_t background, int w, int h) {
    if (cr_) end();
    if (!frame_ || w != frameW_ || h != frameH_) {
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        frameW_ = w;
        frameH_ = h;
        if (frame_) SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (!frame_ || SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) {
        // No frame to draw into: at least clear the target.
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target_, (background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF, 0xFF);
        SDL_RenderClear(target_);
        return;
    }
    // SDL's ARGB8888 and cairo's ARGB32 are the same native-endian 0xAARRGGBB words; the frame
    // starts opaque and stays so, so its pixels are the same premultiplied or not.
    surface_ = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, w, h, pitch);
    cr_ = cairo_create(surface_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr_, ((background >> 16) & 0xFF) / 255.0, ((background >> 8) & 0xFF) / 255.0, (background & 0xFF) / 255.0);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

void CairoCompositor::end() {
    if (!cr_) return;
    cairo_destroy(cr_);
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
    SDL_UnlockTexture(frame_);
    SDL_RenderCopy(target_, frame_, nullptr, nullptr);
}

void CairoCompositor::adopt(RasterEntry& e, cairo_surface_t* image) {
    e.image = image;
    e.bytes = std::size_t(cairo_image_surface_get_stride(image)) * cairo_image_surface_get_height(image);
}

void CairoCompositor::release(RasterEntry& e) {
    if (e.image) cairo_surface_destroy(e.image);
    e.image = nullptr;
}

void CairoCompositor::paint(std::uint8_t alpha) {
    if (alpha == 255)
        cairo_paint(cr_);
    else
        cairo_paint_with_alpha(cr_, alpha / 255.0);
}

void CairoCompositor::drawAt(const RasterEntry& e, long x, long y, std::uint8_t alpha) {
    if (e.image) drawImage(e.image, x, y, alpha);
}

bool CairoCompositor::drawImage(cairo_surface_t* image, long x, long y, std::uint8_t alpha) {
    if (!cr_ || !image) return true;
    cairo_set_source_surface(cr_, image, double(x), double(y));
    paint(alpha);
    return true;
}

void CairoCompositor::drawTransformed(const RasterEntry& e, const Matrix& t, std::uint8_t alpha, bool smooth) {
    if (!cr_ || !e.image || !t.invertible()) return;  // a singular matrix would stop the frame's context
    cairo_save(cr_);
    cairo_matrix_t m{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_set_matrix(cr_, &m);
    cairo_set_source_surface(cr_, e.image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    paint(alpha);
    cairo_restore(cr_);
}

}  // namespace rt
