/*
 * Composes each frame into a kept cairo image and sends the changed rectangles to an SDL texture
 * or window surface. begin picks or rebuilds the image, limits drawing to the damage and lays the
 * background; the draw calls then blend rasters over it until end sends the result on. The frame's
 * context exists only between begin and end, and drawing outside that pair does nothing. The list
 * of rectangles filled by begin steers the sending, and grows to the whole frame when the
 * destination has none of the picture yet.
 */
#include "runtime/render/CairoCompositor.h"

namespace rt {

// Destroying a frame image that lies over the window's pixels leaves those pixels alone; they
// belong to SDL.
CairoCompositor::~CairoCompositor() {
    if (cr_) cairo_destroy(cr_);
    if (frame_) cairo_surface_destroy(frame_);
    if (texture_) SDL_DestroyTexture(texture_);
}

// False tells the caller there is no size to draw at; w and h are left untouched when the window
// has no surface.
bool CairoCompositor::outputSize(int& w, int& h) {
    if (window_) {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s) return false;
        w = s->w;
        h = s->h;
        return w > 0 && h > 0;
    }
    return SDL_GetRendererOutputSize(target_, &w, &h) == 0;
}

namespace {

// A surface whose pixels cairo can compose in as ARGB32: 32-bit words with red, green and blue
// where cairo keeps them (the top byte, alpha or unused, is not shown).
bool composable(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    // Cairo needs a row length that is a multiple of 4 and an address that stays put between
    // frames, which a surface that must be locked doesn't promise.
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF && !SDL_MUSTLOCK(s) &&
           s->pitch % 4 == 0 && s->pixels;
}

}  // namespace

// In direct mode the picture lives in the window surface itself, so it is lost when SDL hands out
// another surface, even one of the same size.
bool CairoCompositor::keepsPicture(int w, int h) const {
    if (!frame_ || !valid_ || w != frameW_ || h != frameH_) return false;
    return !direct_ || SDL_GetWindowSurface(window_) == windowSurface_;
}

void CairoCompositor::begin(std::uint32_t background, int w, int h, const PixelRect& picture, const cairo_region_t* damage) {
    // A frame still open is finished and sent before the new one starts.
    if (cr_) end();
    if (window_) {
        SDL_Surface* out = SDL_GetWindowSurface(window_);
        bool direct = out && out->w == w && out->h == h && composable(out);
        // The image must be laid anew over the pixels whenever the surface, its address or its
        // size changes. The new pixels hold no earlier picture, hence valid_ is cleared and the
        // whole frame gets composed.
        if (direct && (!direct_ || out != windowSurface_ || !frame_ || w != frameW_ || h != frameH_)) {
            if (frame_) cairo_surface_destroy(frame_);
            frame_ = cairo_image_surface_create_for_data(static_cast<unsigned char*>(out->pixels), CAIRO_FORMAT_ARGB32, w, h, out->pitch);
            frameW_ = w;
            frameH_ = h;
            valid_ = false;
            windowSurface_ = out;
        } else if (!direct && direct_) {
            // Leaving direct mode drops the image over the window's pixels, which makes the next
            // check create one with memory of its own.
            cairo_surface_destroy(frame_);
            frame_ = nullptr;
        }
        direct_ = direct;
    }
    if (!frame_ || w != frameW_ || h != frameH_) {
        if (frame_) cairo_surface_destroy(frame_);
        frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        frameW_ = w;
        frameH_ = h;
        valid_ = false;
        textureFresh_ = true;
    }
    // With no context made, the draw calls and end do nothing for this frame, and the next begin
    // tries again.
    if (cairo_surface_status(frame_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(frame_);
        frame_ = nullptr;
        return;
    }
    // Damage only makes sense over a complete earlier picture; without one, everything is drawn.
    if (!valid_) damage = nullptr;
    sent_.clear();
    cr_ = cairo_create(frame_);
    if (damage) {
        for (int i = 0, n = cairo_region_num_rectangles(damage); i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(damage, i, &r);
            cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
            sent_.push_back({r.x, r.y, r.width, r.height});
        }
        // The clip is the union of the rectangles just added, so pixels outside them keep the last
        // frame's picture.
        cairo_clip(cr_);
    } else {
        sent_.push_back({0, 0, w, h});
    }
    // The frame is opaque everywhere, so its pixels are the same premultiplied or not.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    // Black goes over the whole damaged part first and shows as bars wherever the picture doesn't
    // reach. The second clip narrows the first and stays for the rest of the frame, so no raster
    // can spill onto the bars. A background of 0x336699 becomes 0.2, 0.4, 0.6.
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
    cairo_rectangle(cr_, picture.x, picture.y, picture.width, picture.height);
    cairo_clip(cr_);
    cairo_set_source_rgb(cr_, ((background >> 16) & 0xFF) / 255.0, ((background >> 8) & 0xFF) / 255.0, (background & 0xFF) / 255.0);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

void CairoCompositor::end() {
    if (!cr_) return;
    cairo_destroy(cr_);
    cr_ = nullptr;
    // Cairo must finish its pending drawing before SDL reads the pixels directly.
    cairo_surface_flush(frame_);
    valid_ = true;
    if (window_)
        toWindow();
    else
        toTexture();
}

void CairoCompositor::toTexture() {
    if (!texture_ || textureFresh_) {
        int tw = 0, th = 0;
        if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &tw, &th);
        if (!texture_ || tw != frameW_ || th != frameH_) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frameW_, frameH_);
            if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        }
        // A new texture or a new frame image needs every pixel, whatever the damage was.
        sent_.assign(1, SDL_Rect{0, 0, frameW_, frameH_});
        textureFresh_ = false;
    }
    if (!texture_) return;
    // SDL's ARGB8888 and cairo's ARGB32 are the same native-endian 0xAARRGGBB words.
    const unsigned char* data = cairo_image_surface_get_data(frame_);
    int stride = cairo_image_surface_get_stride(frame_);
    // The source address is that of the rectangle's first pixel: with a stride of 400, x 10 and y
    // 2 give 2 * 400 + 10 * 4 = 840 bytes.
    for (const SDL_Rect& r : sent_) SDL_UpdateTexture(texture_, &r, data + std::size_t(r.y) * stride + std::size_t(r.x) * 4, stride);
    SDL_RenderCopy(target_, texture_, nullptr, nullptr);
}

void CairoCompositor::toWindow() {
    if (direct_) {
        SDL_UpdateWindowSurfaceRects(window_, sent_.data(), int(sent_.size()));
        return;
    }
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out) return;
    // A surface other than the last one lacks the undamaged part of the picture, so all of it is
    // copied.
    if (out != windowSurface_ || out->w != frameW_ || out->h != frameH_) sent_.assign(1, SDL_Rect{0, 0, frameW_, frameH_});
    windowSurface_ = out;
    // This wraps the frame's pixels without copying them, and freeing it later leaves them in
    // place.
    SDL_Surface* in = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(frame_), frameW_, frameH_, 32,
                                                         cairo_image_surface_get_stride(frame_), SDL_PIXELFORMAT_ARGB8888);
    if (!in) return;
    SDL_SetSurfaceBlendMode(in, SDL_BLENDMODE_NONE);
    for (SDL_Rect r : sent_) {
        // SDL writes the clipped rectangle back into its destination argument; the copy keeps that
        // apart from the source rectangle.
        SDL_Rect dst = r;
        SDL_BlitSurface(in, &r, out, &dst);
    }
    SDL_FreeSurface(in);
    SDL_UpdateWindowSurfaceRects(window_, sent_.data(), int(sent_.size()));
}

// Takes over the caller's reference, which release later drops. A 100 by 50 ARGB32 image counts as
// 400 * 50 = 20000 bytes.
void CairoCompositor::adopt(RasterEntry& e, cairo_surface_t* image) {
    e.image = image;
    e.bytes = std::size_t(cairo_image_surface_get_stride(image)) * cairo_image_surface_get_height(image);
}

bool CairoCompositor::share(RasterEntry& e, cairo_surface_t* image) {
    // The extra reference lets release treat shared and adopted images alike.
    e.image = cairo_surface_reference(image);
    e.bytes = 0;  // the owner's pixels, not a copy
    return true;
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

// No matrix is set here, so x and y are whole frame pixels and the image is copied without
// resampling.
void CairoCompositor::drawAt(const RasterEntry& e, long x, long y, std::uint8_t alpha) {
    if (!cr_ || !e.image) return;
    cairo_set_source_surface(cr_, e.image, double(x), double(y));
    paint(alpha);
}

void CairoCompositor::drawTransformed(const RasterEntry& e, const Matrix& t, std::uint8_t alpha, bool smooth) {
    if (!cr_ || !e.image || !t.invertible()) return;  // a singular matrix would stop the frame's context
    cairo_save(cr_);
    cairo_matrix_t m{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_set_matrix(cr_, &m);
    // Cairo fixes a source to the matrix in force when it is set, so the matrix has to come first.
    cairo_set_source_surface(cr_, e.image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    paint(alpha);
    cairo_restore(cr_);
}

}  // namespace rt
