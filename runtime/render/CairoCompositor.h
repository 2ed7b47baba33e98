#pragma once
// Rasters as premultiplied cairo images, composited on the CPU (pixman's vectorised blending)
// straight into a streaming texture of the target's size, which then goes to the target as one
// unblended copy. Made for the SDL software renderer, whose own blending is several times slower.
#include <SDL.h>

#include "runtime/render/Compositor.h"

namespace rt {

class CairoCompositor : public Compositor {
public:
    explicit CairoCompositor(SDL_Renderer* target) : target_(target) {}
    ~CairoCompositor() override;
    CairoCompositor(const CairoCompositor&) = delete;
    CairoCompositor& operator=(const CairoCompositor&) = delete;

    void begin(std::uint32_t background, int w, int h) override;
    void end() override;
    void adopt(RasterEntry& entry, cairo_surface_t* image) override;
    void release(RasterEntry& entry) override;
    void drawAt(const RasterEntry& entry, long x, long y, std::uint8_t alpha) override;
    void drawTransformed(const RasterEntry& entry, const Matrix& t, std::uint8_t alpha, bool smooth) override;
    bool drawImage(cairo_surface_t* image, long x, long y, std::uint8_t alpha) override;

private:
    void paint(std::uint8_t alpha);

    SDL_Renderer* target_;
    SDL_Texture* frame_ = nullptr;
    int frameW_ = 0, frameH_ = 0;
    cairo_surface_t* surface_ = nullptr;  // over the locked frame texture
    cairo_t* cr_ = nullptr;
};

}  // namespace rt
