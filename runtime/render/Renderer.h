#pragma once
// Draws the display tree into an SDL renderer (a window's or a software one over a surface), or
// straight into a window's own surface.
//
// Each leaf look (a vector data block, a text field's look, a bitmap's pixels) is rasterised with
// cairo with room for antialiasing, kept in a cache and composited every frame. Alpha multiplies
// down the tree, each object's clamped to 0..1. Two ways to composite:
//
// - Affine (GPU renderers): looks become SDL textures (straight alpha, SDL_BLENDMODE_BLEND, as the
//   software renderer has no premultiplied blend mode), rasterised once per scale step (a quarter
//   octave of the transform's largest stretch) and drawn with their full transform: a plain copy
//   for translation and scale, two textured triangles for rotation, mirroring and skew.
// - Aligned (the software renderer, whose own blending is several times slower than pixman's):
//   looks stay cairo images, rasterised with their transform's linear part (quantised to 1/256 of
//   its scale, about a quarter degree of turn) and blended on the CPU at whole pixels into a kept
//   frame, whose changed part goes to the target. Moving costs nothing; while an object keeps
//   turning or zooming it is drawn from a scaled raster with a filtered transform, and redrawn as
//   placed once it comes to rest.
//
// Objects with filters or a mask are drawn whole by CairoPainter into one raster in device-aligned
// pixels (a shadow keeps its on-screen angle whatever the rotation), reused while their subtree does
// not change; moving them is free.
//
// A frame is first walked into a list of draws (which raster goes where, how faded), compared with
// the last frame's list. When they are the same, nothing is composed and nothing goes to the target:
// a screen where nothing moves costs one walk of the tree. Otherwise the affine way composes the
// whole frame again (a GPU redraws faster than the damage could be worked out), and the aligned way
// composes again only the damage: the places of draws that appeared, went, changed or were
// reordered, over the rest of its kept frame, and sends on only that part.
//
// The cache holds textures of the target renderer: destroy the Renderer before its SDL_Renderer.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/geom/Matrix.h"

struct SDL_Renderer;
struct SDL_Window;

namespace rt {

class DisplayObject;

enum class RenderMode {
    Auto,     // Aligned on a software renderer, Affine on others
    Affine,
    Aligned,
};

struct RenderStats {
    std::uint64_t rasterisations = 0;  // cache misses since start
    std::uint64_t draws = 0;           // textured quads in the last frame
    std::size_t cachedBytes = 0;       // texture memory held by the cache
    bool drawn = false;                // the last frame sent a new picture to the target
    std::uint64_t composedPixels = 0;  // device pixels the last frame composed again
};

class Renderer {
public:
    explicit Renderer(SDL_Renderer* target, RenderMode mode = RenderMode::Auto);
    // Draws the aligned way straight into the window's own surface (no SDL renderer on it).
    explicit Renderer(SDL_Window* window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the background colour and draws the tree with the stage-to-target transform.
    // Does not present. False when the picture is the same as the last one: then nothing was sent
    // to the target, which keeps the last picture (present it again only if it was lost).
    bool render(const DisplayObject& root, const Matrix& toTarget, std::uint32_t background = 0xFFFFFF);
    // The device rectangle the picture fills (default: the whole target); the aligned way paints
    // the rest black, the affine way leaves it to the caller.
    void setPictureRect(int x, int y, int w, int h);
    // The next frame is composed and sent whole (the target lost its picture: exposed, resized).
    void invalidate();
    // Every frame composed whole, as before damage was tracked (for comparisons).
    void setFullRedraw(bool on);
    // The aligned way paints a frame's new vector looks on this many threads besides the caller,
    // a large one in bands of rows (0, the default: all on the caller, as headless runs do).
    void setRasterThreads(unsigned threads);
    // With a deadline for the coming render (none by default), a frame that would rasterise past
    // it (a new screen's first frame) rasterises only its share, is not shown (render() returns
    // false, the target keeps its last picture) and leaves the rest to the next frames; a frame is
    // held back at most six times in a row, then drawn whole. The game's frames go on meanwhile.
    void setRasterDeadline(std::chrono::steady_clock::time_point at);
    const RenderStats& stats() const;
    // The way of compositing in use (never Auto).
    RenderMode mode() const;
    // Drops every cached texture.
    void clearCache();
    // Texture memory the cache may keep (64 MiB by default); beyond it the least recently used
    // looks go, never one drawn in the current frame.
    void setCacheBudget(std::size_t bytes);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
