/*
 * Clears the target, turns finished cairo images into pooled textures and draws those at a
 * position or under a full transform. An entry must pass through adopt() before it can show; if
 * its texture could not be had or filled, the pointer stays null and both draw methods skip it.
 * Textures are recycled between entries, so blend mode and alpha are set again for each draw.
 */
#include "runtime/render/TextureCompositor.h"

#include <cmath>

#include "runtime/render/TextureUpload.h"

namespace rt {

void TextureCompositor::begin(std::uint32_t background, int, int, const PixelRect&, const cairo_region_t*) {
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, (background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF, 0xFF);
    SDL_RenderClear(target_);
}

// Takes ownership of the image and destroys it whether or not the upload worked. The texture is
// usually larger than the image, so the bytes are counted from the texture's size.
void TextureCompositor::adopt(RasterEntry& e, cairo_surface_t* image) {
    int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    e.texture = pool_.acquire(w, h, e.texWidth, e.texHeight);
    if (e.texture && !TextureUpload::upload(e.texture, e.texWidth, e.texHeight, image, true, &e.opaque)) {
        pool_.release(e.texture, e.texWidth, e.texHeight);
        e.texture = nullptr;
    }
    e.bytes = std::size_t(e.texWidth) * e.texHeight * 4;
    cairo_surface_destroy(image);
}

void TextureCompositor::release(RasterEntry& e) {
    pool_.release(e.texture, e.texWidth, e.texHeight);
    e.texture = nullptr;
}

// An opaque raster at full alpha covers what lies below, so it is copied without blending; at
// alpha 254 it already has to blend.
void TextureCompositor::prepare(const RasterEntry& e, std::uint8_t alpha) {
    SDL_SetTextureBlendMode(e.texture, e.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(e.texture, alpha);
}

void TextureCompositor::drawAt(const RasterEntry& e, long x, long y, std::uint8_t alpha) {
    if (!e.texture) return;
    prepare(e, alpha);
    SDL_Rect src{0, 0, e.width, e.height}, dst{int(x), int(y), e.width, e.height};
    SDL_RenderCopy(target_, e.texture, &src, &dst);
}

void TextureCompositor::drawTransformed(const RasterEntry& e, const Matrix& t, std::uint8_t alpha, bool smooth) {
    if (!e.texture) return;
    SDL_SetTextureScaleMode(e.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (std::abs(t.b) < 1e-9 && std::abs(t.c) < 1e-9 && t.a > 0 && t.d > 0) {
        prepare(e, alpha);
        SDL_Rect src{0, 0, e.width, e.height};
        // Unscaled pictures snap to whole pixels, so they are not resampled: tx 10.6 draws at 11.
        if (std::abs(t.a - 1) < 1e-6 && std::abs(t.d - 1) < 1e-6) {
            SDL_Rect dst{int(std::lround(t.tx)), int(std::lround(t.ty)), e.width, e.height};
            SDL_RenderCopy(target_, e.texture, &src, &dst);
        } else {
            SDL_FRect dst{float(t.tx), float(t.ty), float(e.width * t.a), float(e.height * t.d)};
            SDL_RenderCopyF(target_, e.texture, &src, &dst);
        }
        return;
    }
    // Rotation, mirroring, skew: two textured triangles, faded by the vertex colour.
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    // The fade is in the vertex colour here. An alpha left on the texture by prepare() would
    // multiply with it: 128 twice gives about 64.
    SDL_SetTextureAlphaMod(e.texture, 255);
    const SDL_Color c{255, 255, 255, alpha};
    const double w = e.width, h = e.height;
    // A raster 100 wide in a texture 112 wide has su of about 0.89, which keeps the unused margin
    // out of the picture.
    const double su = w / e.texWidth, sv = h / e.texHeight;  // the raster's share of the texture
    auto vertex = [&](double u, double v) {
        Point p = t.apply({u * w, v * h});
        return SDL_Vertex{{float(p.x), float(p.y)}, c, {float(u * su), float(v * sv)}};
    };
    SDL_Vertex v[4] = {vertex(0, 0), vertex(1, 0), vertex(1, 1), vertex(0, 1)};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(target_, e.texture, v, 4, indices, 6);
}

}  // namespace rt
