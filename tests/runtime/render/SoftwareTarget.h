#pragma once
// A 690x460 software SDL renderer over a plain surface: the renderer's target in tests, no window
// or video driver needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/Renderer.h"

namespace rt::test {

struct SoftwareTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;

    explicit SoftwareTarget(RenderMode mode = RenderMode::Auto, int w = 690, int h = 460) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl, mode);
    }
    ~SoftwareTarget() {
        renderer.reset();  // its textures belong to the SDL renderer
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    void render(const DisplayObject& root, const Matrix& m = {}, std::uint32_t background = 0xFFFFFF) {
        renderer->render(root, m, background);
        SDL_RenderPresent(sdl);
    }
    // 0xRRGGBB at a pixel.
    std::uint32_t rgb(int x, int y) const {
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        return row[x] & 0xFFFFFF;
    }
    bool savePng(const std::string& path) const;
    const RenderStats& stats() const { return renderer->stats(); }
};

// Both ways of compositing, for parameterised tests.
class EachMode : public ::testing::TestWithParam<RenderMode> {};

inline std::string modeName(const ::testing::TestParamInfo<RenderMode>& info) {
    return info.param == RenderMode::Affine ? "Affine" : "Aligned";
}

#define INSTANTIATE_FOR_EACH_MODE(Suite) \
    INSTANTIATE_TEST_SUITE_P(Modes, Suite, ::testing::Values(::rt::RenderMode::Affine, ::rt::RenderMode::Aligned), ::rt::test::modeName)

// Channel distance between two colours (largest of the three).
inline int colorDistance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0}) d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

// A filled rectangle shape at (x, y).
inline std::shared_ptr<Shape> box(double x, double y, double w, double h, std::uint32_t color, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

}  // namespace rt::test

#define EXPECT_COLOR_NEAR(actual, expected, tolerance) \
    EXPECT_LE(::rt::test::colorDistance((actual), (expected)), (tolerance)) << std::hex << "0x" << (actual) << " vs 0x" << (expected)
