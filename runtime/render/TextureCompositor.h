#pragma once
// Rasters as SDL textures (straight alpha, SDL_BLENDMODE_BLEND; fully opaque ones copied without
// blending), composited by the SDL renderer: plain copies for translation and scale, two textured
// triangles for rotation, mirroring and skew. Suits renderers with a GPU behind them.
#include <SDL.h>

#include "runtime/render/Compositor.h"
#include "runtime/render/TexturePool.h"

namespace rt {

class TextureCompositor : public Compositor {
public:
    explicit TextureCompositor(SDL_Renderer* target) : target_(target), pool_(target) {}

    bool outputSize(int& w, int& h) override { return SDL_GetRendererOutputSize(target_, &w, &h) == 0; }
    // Always composes the whole frame: a GPU redraws it faster than the damage could be worked out.
    void begin(std::uint32_t background, int w, int h, const PixelRect& picture, const cairo_region_t* damage) override;
    void end() override {}
    void adopt(RasterEntry& entry, cairo_surface_t* image) override;
    void release(RasterEntry& entry) override;
    void drawAt(const RasterEntry& entry, long x, long y, std::uint8_t alpha) override;
    void drawTransformed(const RasterEntry& entry, const Matrix& t, std::uint8_t alpha, bool smooth) override;
    void clearSpares() { pool_.clear(); }

private:
    void prepare(const RasterEntry& e, std::uint8_t alpha);

    SDL_Renderer* target_;
    TexturePool pool_;
};

}  // namespace rt
