/*
 * Converts a premultiplied cairo image to straight alpha in a scratch buffer of the texture's full
 * size, then sends that buffer to the texture in one update. The conversion pass also finds out
 * whether the image is opaque, which decides if the colour-bleeding pass for smooth sampling is
 * needed.
 */
#include "runtime/render/TextureUpload.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace rt {

namespace {

// unpremultiplied[a][c]: the straight value of channel c at alpha a.
const std::array<std::uint8_t, 256 * 256>& unpremultiplyTable() {
    // Built once, on first use. Row 0 stays zero, as alpha 0 has no colour to recover and would
    // divide by zero.
    static const auto table = [] {
        std::array<std::uint8_t, 256 * 256> t{};
        for (int a = 1; a < 256; ++a)
            for (int c = 0; c < 256; ++c) {
                // Rounded division: c 64 at alpha 128 gives (16320 + 64) / 128 = 128. A channel
                // above its alpha, such as 200 at 100, would give 510 and is clamped to 255.
                int v = (c * 255 + a / 2) / a;
                t[a * 256 + c] = std::uint8_t(v > 255 ? 255 : v);
            }
        return t;
    }();
    return table;
}

}  // namespace

bool TextureUpload::upload(SDL_Texture* texture, int texW, int texH, cairo_surface_t* image, bool smooth, bool* opaque) {
    if (!texture || !image || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    if (!data || w <= 0 || h <= 0 || w > texW || h > texH) return false;

    const auto& table = unpremultiplyTable();
    thread_local std::vector<std::uint32_t> pixels;
    // Zeroing the whole buffer, margin included, wipes whatever picture a recycled texture held
    // before. The vector keeps its capacity between calls on a thread.
    pixels.assign(std::size_t(texW) * texH, 0);
    std::uint32_t allAlpha = 0xFF;
    for (int y = 0; y < h; ++y) {
        auto* src = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        std::uint32_t* dst = pixels.data() + std::size_t(y) * texW;
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = src[x], a = p >> 24;
            // The AND of all alphas stays 0xFF just when each pixel has 255.
            allAlpha &= a;
            if (a == 255 || a == 0) {
                dst[x] = p;
                continue;
            }
            const std::uint8_t* row = table.data() + a * 256;
            dst[x] = (a << 24) | (std::uint32_t(row[(p >> 16) & 0xFF]) << 16) | (std::uint32_t(row[(p >> 8) & 0xFF]) << 8) | row[p & 0xFF];
        }
    }
    if (opaque) *opaque = allAlpha == 0xFF;
    if (smooth && allAlpha != 0xFF) {
        for (int y = 0; y < h; ++y) {
            std::uint32_t* row = pixels.data() + std::size_t(y) * texW;
            for (int x = 0; x < w; ++x) {
                if (row[x] >> 24) continue;
                std::uint32_t n = 0;
                if (x > 0 && (row[x - 1] >> 24) > 0) n = row[x - 1];
                else if (x + 1 < w && (row[x + 1] >> 24) > 0) n = row[x + 1];
                else if (y > 0 && (row[x - texW] >> 24) > 0) n = row[x - texW];
                else if (y + 1 < h && (row[x + texW] >> 24) > 0) n = row[x + texW];
                // Alpha stays 0, so a filled pixel never counts as a drawn neighbour and the
                // colour spreads one pixel, not across the gap.
                row[x] = n & 0x00FFFFFFu;
            }
        }
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), texW * 4);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return true;
}

}  // namespace rt
