#pragma once
// Rasters as premultiplied cairo images, composited on the CPU (pixman's vectorised blending) into
// a frame image that is kept from one frame to the next. A frame composes again only its damaged
// part and sends only that part on, either
// - into a streaming texture of an SDL renderer, which is then copied onto the target unblended
//   (the SDL software renderer, whose own blending is several times slower, or a GPU renderer fed
//   whole frames), or
// - straight into a window's own surface, updated rectangle by rectangle: no SDL renderer at all,
//   the cheapest way to the screen where the "GPU" is a CPU rasteriser. When the surface holds
//   32-bit xRGB pixels (X11's usual), the frame is composed in it directly, with no copy.
#include <SDL.h>

#include <vector>

#include "runtime/render/Compositor.h"

namespace rt {

class CairoCompositor : public Compositor {
public:
    explicit CairoCompositor(SDL_Renderer* target) : target_(target) {}
    explicit CairoCompositor(SDL_Window* window) : window_(window) {}
    ~CairoCompositor() override;
    CairoCompositor(const CairoCompositor&) = delete;
    CairoCompositor& operator=(const CairoCompositor&) = delete;

    bool outputSize(int& w, int& h) override;
    bool keepsPicture(int w, int h) const override;
    void invalidate() override { valid_ = false; }
    void begin(std::uint32_t background, int w, int h, const PixelRect& picture, const cairo_region_t* damage) override;
    void end() override;
    void adopt(RasterEntry& entry, cairo_surface_t* image) override;
    bool share(RasterEntry& entry, cairo_surface_t* image) override;
    void release(RasterEntry& entry) override;
    void drawAt(const RasterEntry& entry, long x, long y, std::uint8_t alpha) override;
    void drawTransformed(const RasterEntry& entry, const Matrix& t, std::uint8_t alpha, bool smooth) override;

private:
    void paint(std::uint8_t alpha);
    void toTexture();
    void toWindow();

    SDL_Renderer* target_ = nullptr;
    SDL_Window* window_ = nullptr;
    cairo_surface_t* frame_ = nullptr;  // the kept picture
    int frameW_ = 0, frameH_ = 0;
    bool valid_ = false;
    cairo_t* cr_ = nullptr;
    std::vector<SDL_Rect> sent_;  // the part of this frame to send on
    SDL_Texture* texture_ = nullptr;
    bool textureFresh_ = false;  // the texture holds none of the picture yet
    SDL_Surface* windowSurface_ = nullptr;  // the window's surface the picture went into last
    bool direct_ = false;                   // frame_ lies over that surface's own pixels
};

}  // namespace rt
