#include "runtime/render/Renderer.h"

#include <SDL.h>
#include <cairo.h>
#include <malloc.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <functional>
#include <optional>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/CairoCompositor.h"
#include "runtime/render/CairoPainter.h"
#include "runtime/render/GroupSignature.h"
#include "runtime/render/RasterCache.h"
#include "runtime/render/RasterPool.h"
#include "runtime/render/TextureCompositor.h"
#include "runtime/render/CairoCheck.h"

namespace rt {

namespace {

// Affine mode: raster scales step by a quarter octave.
constexpr double kStepsPerOctave = 4;
constexpr int kMinStep = -32, kMaxStep = 24;  // 1/256 .. 64
// Aligned mode: the linear part is kept in units of 1/256 of its power-of-two scale.
constexpr double kQuantaPerScale = 256;
constexpr std::uint64_t kAlignedKey = 1ULL << 63;
// Room around a vector look for its antialiased edge.
constexpr int kRasterPad = 1;

bool usable(const Matrix& m) {
    return m.invertible() && std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool linearIsIdentity(const Matrix& m) {
    return std::abs(m.a - 1) < 1e-9 && std::abs(m.d - 1) < 1e-9 && std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
}

template <class T>
std::weak_ptr<const void> weakOf(const T& object) {
    return std::weak_ptr<const void>(object.weak_from_this());
}

bool isEmpty(const std::weak_ptr<const void>& w) {
    std::weak_ptr<const void> none;
    return !w.owner_before(none) && !none.owner_before(w);
}

// The linear part of a transform rounded to a grid, and a code naming the grid point.
struct Quantised {
    Matrix linear;
    std::int32_t exponent = 0;
    std::uint64_t code = 0;
    bool ok = false;
};

Quantised quantise(const Matrix& m) {
    Quantised q;
    double s = m.maxScale();
    if (!(s > 0) || !std::isfinite(s)) return q;
    q.exponent = std::clamp(int(std::floor(std::log2(s))), -24, 16);
    double unit = std::ldexp(1.0, q.exponent) / kQuantaPerScale;
    long v[4] = {std::lround(m.a / unit), std::lround(m.b / unit), std::lround(m.c / unit), std::lround(m.d / unit)};
    for (long x : v) {
        if (std::abs(x) > 2047) return q;  // only when the exponent was clamped
        q.code = (q.code << 12) | std::uint64_t(x & 0xFFF);
    }
    q.linear = {v[0] * unit, v[1] * unit, v[2] * unit, v[3] * unit, 0, 0};
    q.ok = usable(q.linear);
    return q;
}

}  // namespace

struct Renderer::Impl {
    SDL_Renderer* target;
    bool aligned = false;
    std::unique_ptr<Compositor> compositor;  // before the cache, which hands its rasters back on the way out
    TextureCompositor* textures = nullptr;   // the compositor when it is one
    RasterCache cache;
    RenderStats stats;
    CairoPainter painter;
    std::uint64_t frame = 0;
    PixelRect viewport;
    int maxTextureSide = 4096;

    // Aligned mode: the quantum each object's look was placed with last, to tell a turning or
    // zooming object (its quantum changes frame after frame) from one at rest.
    struct Placement {
        std::uint64_t code = 0;
        std::int32_t exponent = 0;
        std::uint64_t frame = 0;
        long tx = 0, ty = 0;
    };
    std::unordered_map<const DisplayObject*, Placement> placements;
    static constexpr std::uint64_t kPlacementFrames = 300;

    Impl(SDL_Renderer* t, RenderMode mode) : target(t), cache(64u << 20, [this](RasterEntry& e) { release(e); }) {
        SDL_RendererInfo info{};
        bool software = false;
        if (t && SDL_GetRendererInfo(t, &info) == 0) {
            int side = std::min(info.max_texture_width, info.max_texture_height);
            if (side > 0) maxTextureSide = std::min(side, 8192);
            software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        }
        aligned = mode == RenderMode::Aligned || (mode == RenderMode::Auto && software);
        if (aligned) {
            compositor = std::make_unique<CairoCompositor>(t);
        } else {
            auto tc = std::make_unique<TextureCompositor>(t);
            textures = tc.get();
            compositor = std::move(tc);
        }
    }

    ~Impl() {
        cache.clear();  // its hook looks into `deferred`
        for (Deferred& d : deferred) cairo_surface_destroy(d.image);
    }

    // An entry leaving the cache: its image goes, and so does its painting if that still waits
    // (nothing can show it any more, and a frame would be held back for it).
    void release(RasterEntry& e) {
        // Heap memory a CPU raster gives back (none for a bitmap's own pixels, which stay).
        const std::size_t bytes = e.image ? e.bytes : 0;
        if (e.image)
            std::erase_if(deferred, [&](Deferred& d) {
                if (d.image != e.image) return false;
                cairo_surface_destroy(d.image);
                return true;
            });
        compositor->release(e);
        // Rasters live in the heap, where a freed one is reused at once; once a good deal has been
        // let go (a screen's looks leaving the cache), the free pages go back to the system.
        releasedBytes += bytes;
        if (releasedBytes >= kGiveBackBytes) {
            releasedBytes = 0;
            malloc_trim(0);
        }
    }
    static constexpr std::size_t kGiveBackBytes = 32u << 20;
    std::size_t releasedBytes = 0;

    explicit Impl(SDL_Window* window) : target(nullptr), cache(64u << 20, [this](RasterEntry& e) { release(e); }) {
        aligned = true;
        maxTextureSide = 8192;
        compositor = std::make_unique<CairoCompositor>(window);
    }

    // --- the frame's draws

    // One raster laid down: at a whole-pixel place, or through a transform.
    struct DrawOp {
        const RasterEntry* entry = nullptr;  // valid during the frame that made it only
        std::uint64_t serial = 0;
        bool transformed = false;
        bool smooth = true;
        std::uint8_t alpha = 255;
        long x = 0, y = 0;
        Matrix t;
        PixelRect box;  // the device pixels it may touch

        bool sameAs(const DrawOp& o) const {
            if (serial != o.serial || transformed != o.transformed || alpha != o.alpha || smooth != o.smooth) return false;
            if (!transformed) return x == o.x && y == o.y;
            return std::bit_cast<std::uint64_t>(t.a) == std::bit_cast<std::uint64_t>(o.t.a) &&
                   std::bit_cast<std::uint64_t>(t.b) == std::bit_cast<std::uint64_t>(o.t.b) &&
                   std::bit_cast<std::uint64_t>(t.c) == std::bit_cast<std::uint64_t>(o.t.c) &&
                   std::bit_cast<std::uint64_t>(t.d) == std::bit_cast<std::uint64_t>(o.t.d) &&
                   std::bit_cast<std::uint64_t>(t.tx) == std::bit_cast<std::uint64_t>(o.t.tx) &&
                   std::bit_cast<std::uint64_t>(t.ty) == std::bit_cast<std::uint64_t>(o.t.ty);
        }
        std::uint64_t hash() const {
            std::uint64_t h = GroupSignature::mix(serial, std::uint64_t(alpha) | (std::uint64_t(transformed) << 8) | (std::uint64_t(smooth) << 9));
            if (!transformed) return GroupSignature::mix(h, std::uint64_t(x) * 0x9E3779B97F4A7C15ULL ^ std::uint64_t(y));
            for (double v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) h = GroupSignature::mix(h, std::bit_cast<std::uint64_t>(v));
            return h;
        }
    };
    std::vector<DrawOp> ops, lastOps;

    // Rasters whose painting waits for the pool (see rasterise).
    // A raster whose bands are painted over one or more frames; it holds a reference to its image
    // (the cache entry's) and what it paints, so the game may change the look meanwhile. Its bands
    // are laid out when it is made: one the pool has not reached yet is not done.
    struct Deferred {
        cairo_surface_t* image;
        Matrix linear;
        int x0, y0, w, h;
        std::function<void(cairo_t*)> paint;
        int rows = 0;                 // per band
        std::vector<char> bandsDone;  // by band, from the top

        Deferred(cairo_surface_t* image, const Matrix& linear, int x0, int y0, int w, int h, std::function<void(cairo_t*)> paint,
                 std::size_t workers)
            : image(image), linear(linear), x0(x0), y0(y0), w(w), h(h), paint(std::move(paint)) {
            constexpr std::int64_t kBandPixels = 96 * 1024;
            std::int64_t pixels = std::int64_t(w) * h;
            int n = int(std::clamp<std::int64_t>(pixels / kBandPixels, 1, std::int64_t(workers) * 2));
            rows = (h + n - 1) / n;
            bandsDone.assign(std::size_t((h + rows - 1) / rows), 0);
        }
        bool complete() const { return std::all_of(bandsDone.begin(), bandsDone.end(), [](char c) { return c != 0; }); }
    };
    std::vector<Deferred> deferred;
    std::unique_ptr<RasterPool> pool;

    // The rasterising a frame may do before the rest waits for the next frame (see
    // setRasterBudget); the frame is then not shown, the screen keeps the last picture.
    bool budgeted = false;
    std::chrono::steady_clock::time_point deadline;
    double poolPixelsPerMs = 30000;  // measured on each run of the pool
    bool heldBack = false;
    int heldFrames = 0;
    static constexpr int kMaxHeldFrames = 6;
    // About what one thread rasterises in a millisecond (a backdrop of 1.3 million pixels in 65 ms).
    static constexpr double kSyncPixelsPerMs = 20000;

    // Whether a look of about this many pixels waits for a later frame. Painting here is counted
    // in time, painting on the pool in pixels (what the threads got through per millisecond).
    bool holdBack(double pixels, bool onPool) {
        if (!budgeted || heldFrames >= kMaxHeldFrames) return false;
        if (heldBack) return true;
        // Painting on the pool is spread over frames band by band (runDeferred), so only the
        // painting done here has to fit in the time left; a large one waits for a held frame
        // that has time for it.
        if (onPool && pool) return false;
        double left = std::chrono::duration<double, std::milli>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || (heldFrames == 0 && pixels / kSyncPixelsPerMs > left)) {
            heldBack = true;
            return true;
        }
        return false;
    }

    // Paints waiting rasters side by side, a large one in bands of rows: each band is a cairo
    // surface over its own rows of the image, with the raster's transform moved up by its first
    // row. With a pixel allowance, only as many bands as it covers (at least one) are painted and
    // the rest waits for the next call; false when some remain.
    bool runDeferred(double allowance = -1) {
        if (deferred.empty()) return true;
        struct Band {
            Deferred* d;
            int top, rows;
        };
        std::vector<Band> bands;
        double planned = 0;
        for (Deferred& d : deferred) {
            for (std::size_t k = 0; k < d.bandsDone.size(); ++k) {
                if (d.bandsDone[k]) continue;
                int top = int(k) * d.rows;
                double pixels = double(d.w) * std::min(d.rows, d.h - top);
                if (allowance >= 0 && !bands.empty() && planned + pixels > allowance) break;
                bands.push_back({&d, top, std::min(d.rows, d.h - top)});
                planned += pixels;
            }
            if (allowance >= 0 && planned >= allowance) break;
        }
        std::vector<std::function<void()>> tasks;
        tasks.reserve(bands.size());
        for (const Band& b : bands)
            tasks.push_back([b] {
                const Deferred& d = *b.d;
                unsigned char* data = cairo_image_surface_get_data(d.image);
                int stride = cairo_image_surface_get_stride(d.image);
                cairo_surface_t* band = cairo_image_surface_create_for_data(data + std::size_t(b.top) * std::size_t(stride), CAIRO_FORMAT_ARGB32, d.w,
                                                                            b.rows, stride);
                cairo_t* cr = cairo_create(band);
                cairo_matrix_t cm{d.linear.a, d.linear.b, d.linear.c, d.linear.d, double(-d.x0), double(-d.y0 - b.top)};
                cairo_set_matrix(cr, &cm);
                d.paint(cr);
                CairoCheck::ok(cr, "painting a band of a raster");
                cairo_destroy(cr);
                cairo_surface_finish(band);
                cairo_surface_destroy(band);
            });
        auto start = std::chrono::steady_clock::now();
        std::vector<char> ran = pool->run(tasks, allowance >= 0 ? deadline : std::chrono::steady_clock::time_point::max());
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        double done = 0;
        for (std::size_t k = 0; k < bands.size(); ++k) {
            if (!ran[k]) continue;
            bands[k].d->bandsDone[std::size_t(bands[k].top / bands[k].d->rows)] = 1;
            done += double(bands[k].d->w) * bands[k].rows;
        }
        if (done > 2e5 && ms > 0.5) poolPixelsPerMs = 0.5 * poolPixelsPerMs + 0.5 * (done / ms);
        std::erase_if(deferred, [](Deferred& d) {
            if (!d.complete()) return false;
            // Painted through other surfaces over its pixels: cairo still takes the image for the
            // clear one it was made as, and would lay it down as nothing.
            cairo_surface_mark_dirty(d.image);
            cairo_surface_destroy(d.image);
            return true;
        });
        return deferred.empty();
    }
    std::uint64_t serials = 0;
    PixelRect requested, picture, lastPicture;
    std::uint32_t lastBackground = 0;
    bool pictureSet = false;
    bool invalidated = true;
    bool fullRedraw = false;

    RasterEntry& remember(const RasterKey& key, RasterEntry fresh, bool pruneFamily = false) {
        fresh.serial = ++serials;
        return cache.insert(key, std::move(fresh), frame, pruneFamily);
    }

    static PixelRect intersect(const PixelRect& a, const PixelRect& b) {
        int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    // The damage between the last frame's draws and this one's: the boxes of draws that are new,
    // gone, or no longer in the same order relative to the others. Draws that match one to one and
    // keep their order leave their pixels as they were.
    void damage(cairo_region_t* region) const {
        std::unordered_multimap<std::uint64_t, std::size_t> byHash;
        byHash.reserve(lastOps.size());
        for (std::size_t i = 0; i < lastOps.size(); ++i) byHash.emplace(lastOps[i].hash(), i);
        std::vector<char> used(lastOps.size(), 0);
        std::vector<long> match(ops.size(), -1);
        for (std::size_t j = 0; j < ops.size(); ++j) {
            auto [it, end] = byHash.equal_range(ops[j].hash());
            long best = -1;
            for (; it != end; ++it)
                if (!used[it->second] && ops[j].sameAs(lastOps[it->second]) && (best < 0 || long(it->second) < best)) best = long(it->second);
            if (best >= 0) {
                used[std::size_t(best)] = 1;
                match[j] = best;
            }
        }
        // The longest run of matched draws in their old order keeps its pixels; the rest moved.
        std::vector<std::size_t> tails;           // index into ops of the smallest tail per length
        std::vector<long> before(ops.size(), -1);  // predecessor in the run
        for (std::size_t j = 0; j < ops.size(); ++j) {
            if (match[j] < 0) continue;
            auto pos = std::lower_bound(tails.begin(), tails.end(), match[j], [&](std::size_t k, long v) { return match[k] < v; });
            if (pos != tails.begin()) before[j] = long(*(pos - 1));
            if (pos == tails.end())
                tails.push_back(j);
            else
                *pos = j;
        }
        std::vector<char> kept(ops.size(), 0);
        for (long j = tails.empty() ? -1 : long(tails.back()); j >= 0; j = before[std::size_t(j)]) kept[std::size_t(j)] = 1;
        auto add = [&](const PixelRect& r) {
            PixelRect c = intersect(r, picture);
            if (c.empty()) return;
            cairo_rectangle_int_t cr{c.x, c.y, c.width, c.height};
            cairo_region_union_rectangle(region, &cr);
        };
        for (std::size_t j = 0; j < ops.size(); ++j)
            if (!kept[j]) add(ops[j].box);
        for (std::size_t i = 0; i < lastOps.size(); ++i)
            if (!used[i]) add(lastOps[i].box);
    }

    void compose(int w, int h, std::uint32_t background, const cairo_region_t* region) {
        compositor->begin(background, w, h, picture, region);
        for (const DrawOp& op : ops) {
            if (region) {
                cairo_rectangle_int_t r{op.box.x, op.box.y, op.box.width, op.box.height};
                if (cairo_region_contains_rectangle(region, &r) == CAIRO_REGION_OVERLAP_OUT) continue;
            }
            if (op.transformed)
                compositor->drawTransformed(*op.entry, op.t, op.alpha, op.smooth);
            else
                compositor->drawAt(*op.entry, op.x, op.y, op.alpha);
        }
        compositor->end();
    }

    // Sends this frame's draws to the target (all, or the damage); false when nothing changed.
    bool finish(int w, int h, std::uint32_t background) {
        bool whole = invalidated || fullRedraw || !(picture == lastPicture) || background != lastBackground;
        bool kept = aligned && compositor->keepsPicture(w, h);
        bool drawn = true;
        if (!whole && ops.size() == lastOps.size() &&
            std::equal(ops.begin(), ops.end(), lastOps.begin(), [](const DrawOp& a, const DrawOp& b) { return a.sameAs(b); })) {
            drawn = false;
            stats.composedPixels = 0;
        } else if (whole || !aligned || !kept) {
            compose(w, h, background, nullptr);
            stats.composedPixels = std::uint64_t(w) * std::uint64_t(h);
        } else {
            cairo_region_t* region = cairo_region_create();
            damage(region);
            std::uint64_t area = 0;
            for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(region, i, &r);
                area += std::uint64_t(r.width) * std::uint64_t(r.height);
            }
            if (area == 0) {
                drawn = false;
            } else {
                compose(w, h, background, region);
            }
            stats.composedPixels = area;
            cairo_region_destroy(region);
        }
        invalidated = false;
        lastPicture = picture;
        lastBackground = background;
        for (DrawOp& op : ops) op.entry = nullptr;
        lastOps.swap(ops);
        ops.clear();
        stats.drawn = drawn;
        return drawn;
    }

    // --- tree walk

    void drawObject(const DisplayObject& o, const Matrix& parent, double alpha) {
        if (!o.visible() || o.isMask()) return;
        double a = alpha * CairoPainter::clampAlpha(o.alpha());
        if (a * 255 < 0.5) return;
        Matrix m = parent * o.matrix();
        if (!usable(m)) return;
        if (!o.filters().empty() || o.mask())
            drawGroup(o, m, a);
        else
            drawContent(o, m, a);
    }

    void drawContent(const DisplayObject& o, const Matrix& m, double a) {
        switch (o.kind()) {
            case DisplayKind::Shape:
                if (auto* s = dynamic_cast<const Shape*>(&o)) drawGraphics(o, s->graphics(), m, a);
                break;
            case DisplayKind::Container:
                if (auto* s = dynamic_cast<const Sprite*>(&o)) drawGraphics(o, s->graphics(), m, a);
                if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
                    for (const auto& child : c->children())
                        if (child) drawObject(*child, m, a);
                break;
            case DisplayKind::Bitmap:
                if (auto* b = dynamic_cast<const Bitmap*>(&o)) drawBitmap(*b, m, a);
                break;
            case DisplayKind::Text:
                if (auto* t = dynamic_cast<const TextField*>(&o)) drawText(*t, m, a);
                break;
            case DisplayKind::Button:
                if (auto* b = dynamic_cast<const SimpleButton*>(&o))
                    if (const auto& look = b->currentState()) drawObject(*look, m, a);
                break;
            case DisplayKind::Video: break;
        }
    }

    // --- leaves

    bool offScreen(const Rectangle& localBounds, const Matrix& m) const {
        Rectangle d = m.transformBounds(localBounds);
        return d.right() < viewport.x - 1 || d.bottom() < viewport.y - 1 || d.x > viewport.x + viewport.width + 1 ||
               d.y > viewport.y + viewport.height + 1;
    }

    bool fits(const Rectangle& rasterBounds) const {
        double room = maxTextureSide - 2 * kRasterPad - 2;
        return rasterBounds.width <= room && rasterBounds.height <= room;
    }

    // Affine mode: the scale step for a transform, lowered until the look fits in a texture.
    int stepFor(const Matrix& m, const Rectangle& bounds) const {
        int step = std::clamp(int(std::lround(kStepsPerOctave * std::log2(m.maxScale()))), kMinStep, kMaxStep);
        double side = std::max(bounds.width, bounds.height);
        double room = maxTextureSide - 2 * kRasterPad - 2;
        if (side > 0 && side * std::exp2(step / kStepsPerOctave) > room)
            step = std::clamp(int(std::floor(kStepsPerOctave * std::log2(room / side))), kMinStep, step);
        return step;
    }

    // Rasterises paint() of a look with local bounds through `linear`; not yet in the cache.
    // With `cut`, only that part of the raster space is rasterised. With `defer` (a paint that any
    // thread may run) and a pool, the painting waits for runDeferred(), before the frame composes.
    template <class Paint>
    RasterEntry rasterise(const Rectangle& bounds, const Matrix& linear, Paint&& paint, std::optional<PixelRect> cut = std::nullopt,
                          bool defer = false) {
        RasterEntry e;
        Rectangle rb = linear.transformBounds(bounds);
        int x0 = int(std::floor(rb.x)) - kRasterPad, y0 = int(std::floor(rb.y)) - kRasterPad;
        int x1 = int(std::ceil(rb.right())) + kRasterPad, y1 = int(std::ceil(rb.bottom())) + kRasterPad;
        if (cut) {
            x0 = std::max(x0, cut->x), y0 = std::max(y0, cut->y);
            x1 = std::min(x1, cut->x + cut->width), y1 = std::min(y1, cut->y + cut->height);
        }
        int w = std::clamp(x1 - x0, 1, maxTextureSide), h = std::clamp(y1 - y0, 1, maxTextureSide);
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (!CairoCheck::ok(img, "a raster")) {
            cairo_surface_destroy(img);
        } else if (defer && pool && aligned) {
            deferred.emplace_back(cairo_surface_reference(img), linear, x0, y0, w, h, std::function<void(cairo_t*)>(paint), pool->size() + 1);
            compositor->adopt(e, img);
        } else {
            cairo_t* cr = cairo_create(img);
            cairo_matrix_t cm{linear.a, linear.b, linear.c, linear.d, double(-x0), double(-y0)};
            cairo_set_matrix(cr, &cm);
            paint(cr);
            bool painted = CairoCheck::ok(cr, "painting a raster");
            cairo_destroy(cr);
            if (painted)
                compositor->adopt(e, img);
            else
                cairo_surface_destroy(img);
        }
        e.width = w;
        e.height = h;
        e.originX = x0;
        e.originY = y0;
        e.linear = linear;
        ++stats.rasterisations;
        return e;
    }

    // Whether the object's placement changed since the previous frame, and with `shifted` whether
    // its whole-pixel place did (and remembers this one).
    bool turning(const DisplayObject& owner, const Quantised& q, long tx, long ty, bool& shifted) {
        Placement& p = placements[&owner];
        bool recent = p.frame != 0 && p.frame + 1 == frame;
        bool changed = recent && (p.code != q.code || p.exponent != q.exponent);
        shifted = recent && (p.tx != tx || p.ty != ty);
        p = {q.code, q.exponent, frame, tx, ty};
        return changed;
    }

    // A look much larger than the screen that stays where it is (a backdrop reaching beyond the
    // stage) is rasterised only where the screen shows it; the part is part of its key.
    std::optional<PixelRect> screenCut(const Rectangle& rasterBounds, long tx, long ty, bool shifted) const {
        double view = double(viewport.width) * viewport.height;
        if (shifted || rasterBounds.width * rasterBounds.height <= 2 * view) return std::nullopt;
        int x0 = std::max(int(std::floor(rasterBounds.x)) - kRasterPad, viewport.x - int(tx) - kRasterPad);
        int y0 = std::max(int(std::floor(rasterBounds.y)) - kRasterPad, viewport.y - int(ty) - kRasterPad);
        int x1 = std::min(int(std::ceil(rasterBounds.right())) + kRasterPad, viewport.x + viewport.width - int(tx) + kRasterPad);
        int y1 = std::min(int(std::ceil(rasterBounds.bottom())) + kRasterPad, viewport.y + viewport.height - int(ty) + kRasterPad);
        if (x1 <= x0 || y1 <= y0) return std::nullopt;
        return PixelRect{x0, y0, x1 - x0, y1 - y0};
    }

    // Finds or makes the raster of one look of `owner` and lays it down. `salt` tells apart looks
    // of one subject and version drawn differently; `adopt` fills a fresh entry's lifetime records;
    // `smooth` filters a transformed raster.
    //
    // Aligned mode rasterises the look as placed; while its owner keeps turning or zooming, a new
    // raster every frame would cost more than laying a scaled raster down through the transform,
    // so that is done until the owner comes to rest.
    template <class Paint, class Adopt>
    void drawLook(const DisplayObject& owner, RasterKey::Kind kind, const void* subject, std::uint64_t version, std::uint64_t salt,
                  const Rectangle& bounds, const Matrix& m, double a, Paint&& paint, Adopt&& adopt, bool smooth = true,
                  bool defer = false) {
        if (bounds.isEmpty() || offScreen(bounds, m)) return;
        if (aligned) {
            Quantised q = quantise(m);
            if (std::abs(m.tx) > 1e8 || std::abs(m.ty) > 1e8) return;
            const long tx = std::lround(m.tx), ty = std::lround(m.ty);
            Rectangle rb = q.ok ? q.linear.transformBounds(bounds) : Rectangle{};
            if (q.ok && fits(rb)) {
                bool shifted = false;
                bool moving = turning(owner, q, tx, ty, shifted);
                std::optional<PixelRect> cut = screenCut(rb, tx, ty, shifted);
                std::uint64_t extra = q.code ^ (salt << 48);
                if (cut)
                    for (int v : {cut->x, cut->y, cut->width, cut->height}) extra = GroupSignature::mix(extra, std::uint64_t(std::uint32_t(v)));
                RasterKey key{kind, subject, version, q.exponent, kAlignedKey | extra};
                RasterEntry* e = cache.find(key, frame);
                if (!e && !moving) {
                    if (holdBack(rb.width * rb.height, defer)) return;
                    RasterEntry fresh = rasterise(bounds, q.linear, paint, cut, defer);
                    adopt(fresh);
                    e = &remember(key, std::move(fresh), true);
                }
                if (e) {
                    compositeAt(*e, tx + long(e->originX), ty + long(e->originY), a);
                    return;
                }
            }
            // Turning, or too large or too thin to rasterise as placed: a scaled raster, transformed.
        }
        int step = stepFor(m, bounds);
        RasterKey key{kind, subject, version, step, salt};
        RasterEntry* e = cache.find(key, frame);
        if (!e) {
            double s = std::exp2(step / kStepsPerOctave);
            if (holdBack(bounds.width * bounds.height * s * s, defer)) return;
            RasterEntry fresh = rasterise(bounds, Matrix{s, 0, 0, s, 0, 0}, paint, std::nullopt, defer);
            adopt(fresh);
            e = &remember(key, std::move(fresh));
        }
        composite(*e, m, a, smooth);
    }

    void drawGraphics(const DisplayObject& owner, const Graphics& g, const Matrix& m, double a) {
        if (g.empty()) return;
        auto bounds = g.bounds(true);
        if (!bounds) return;
        std::shared_ptr<const GraphicsData> data = g.sharedData();
        drawLook(
            owner, RasterKey::Kind::Graphics, data.get(), g.version(), 0, *bounds, m, a,
            // The data itself, held: a deferred painting may run after the game has changed g.
            [data](cairo_t* cr) { CairoPainter::paintGraphics(cr, *data); },
            [&](RasterEntry& e) {
                e.owner = std::weak_ptr<const void>(data);
                e.tracksOwner = true;
                for (const GraphicsPath& p : data->paths)
                    if (p.fill.kind == FillStyle::Kind::Bitmap && p.fill.bitmap) e.bitmaps.emplace_back(p.fill.bitmap, p.fill.bitmap->version());
            },
            true, true);
    }

    void drawText(const TextField& t, const Matrix& m, double a) {
        auto bounds = t.localBounds(true);
        if (!bounds) return;
        drawLook(
            t, RasterKey::Kind::Text, &t, t.contentVersion(), 0, *bounds, m, a, [&](cairo_t* cr) { t.paintContent(cr); },
            [&](RasterEntry& e) {
                e.owner = weakOf(t);
                e.tracksOwner = !isEmpty(e.owner);
            });
    }

    void drawBitmap(const Bitmap& b, const Matrix& m, double a) {
        const auto& data = b.bitmapData();
        if (!data || data->disposed()) return;
        auto adopt = [&](RasterEntry& e) {
            e.owner = std::weak_ptr<const void>(std::weak_ptr<const BitmapData>(data));
            e.tracksOwner = true;
        };
        bool fitsTexture = data->width() <= maxTextureSide && data->height() <= maxTextureSide;
        if (aligned ? !linearIsIdentity(m) : !fitsTexture) {
            // Resampled once per placement (or scale step), with the bitmap's own filtering.
            drawLook(
                b, RasterKey::Kind::Bitmap, data.get(), data->version(), b.smoothing() ? 2 : 1, data->rect(), m, a,
                [&](cairo_t* cr) {
                    cairo_set_source_surface(cr, data->surface(), 0, 0);
                    cairo_pattern_set_filter(cairo_get_source(cr), b.smoothing() ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
                    cairo_rectangle(cr, 0, 0, data->width(), data->height());
                    cairo_fill(cr);
                },
                adopt, b.smoothing());
            return;
        }
        if (offScreen(data->rect(), m)) return;
        if (aligned) {
            // Laid down from the bitmap's own pixels, which the entry shares rather than copies.
            RasterKey key{RasterKey::Kind::Bitmap, data.get(), data->version(), 0, kAlignedKey};
            RasterEntry* e = cache.find(key, frame);
            if (!e) {
                RasterEntry fresh;
                if (!compositor->share(fresh, data->surface())) return;
                fresh.width = data->width();
                fresh.height = data->height();
                adopt(fresh);
                e = &remember(key, std::move(fresh));
            }
            compositeAt(*e, std::lround(m.tx), std::lround(m.ty), a);
            return;
        }
        // The pixels themselves, uploaded once per version.
        RasterKey key{RasterKey::Kind::Bitmap, data.get(), data->version(), 0, 0};
        RasterEntry* e = cache.find(key, frame);
        if (!e) {
            RasterEntry fresh;
            compositor->adopt(fresh, cairo_surface_reference(data->surface()));
            fresh.width = data->width();
            fresh.height = data->height();
            adopt(fresh);
            ++stats.rasterisations;
            e = &remember(key, std::move(fresh));
        }
        composite(*e, m, a, b.smoothing());
    }

    // --- groups

    // Filtered and masked objects are drawn whole by the painter in device-aligned pixels, then laid
    // down at a whole-pixel position. The image is reused while the subtree's signature, the
    // object's linear transform and its cut by the screen stay the same.
    void drawGroup(const DisplayObject& o, const Matrix& m, double a) {
        Matrix linear{m.a, m.b, m.c, m.d, 0, 0};
        if (aligned) {
            Quantised q = quantise(m);
            if (q.ok) linear = q.linear;
        }
        if (std::abs(m.tx) > 1e8 || std::abs(m.ty) > 1e8) return;
        long tx = std::lround(m.tx), ty = std::lround(m.ty);
        PixelRect clip{viewport.x - int(tx), viewport.y - int(ty), viewport.width, viewport.height};
        PixelRect rect = painter.groupRect(o, linear, clip);
        if (rect.empty()) return;

        std::uint64_t sig = GroupSignature::of(o);
        for (double v : {linear.a, linear.b, linear.c, linear.d, painter.filterScale()})
            sig = GroupSignature::mix(sig, std::bit_cast<std::uint64_t>(v));
        for (int v : {rect.x, rect.y, rect.width, rect.height}) sig = GroupSignature::mix(sig, std::uint64_t(std::uint32_t(v)));
        RasterKey key{RasterKey::Kind::Group, &o, 0, 0, sig};
        RasterEntry* e = cache.find(key, frame);
        if (!e) {
            if (holdBack(double(rect.width) * rect.height, false)) return;
            RasterEntry fresh;
            if (cairo_surface_t* img = painter.renderGroup(o, linear, rect)) compositor->adopt(fresh, img);
            fresh.width = rect.width;
            fresh.height = rect.height;
            fresh.originX = rect.x;
            fresh.originY = rect.y;
            fresh.owner = weakOf(o);
            fresh.tracksOwner = !isEmpty(fresh.owner);
            ++stats.rasterisations;
            e = &remember(key, std::move(fresh), true);
        }
        compositeAt(*e, tx + rect.x, ty + rect.y, a);
    }

    // --- compositing

    static Uint8 alphaByte(double a) { return Uint8(std::clamp(std::lround(a * 255), 0L, 255L)); }

    // A plain copy with the raster's top-left pixel at (x, y).
    void compositeAt(const RasterEntry& e, long x, long y, double a) {
        Uint8 alpha = alphaByte(a);
        if (alpha == 0) return;
        if (x + e.width < viewport.x || y + e.height < viewport.y || x > viewport.x + viewport.width || y > viewport.y + viewport.height)
            return;
        DrawOp* op = pushOp(e, alpha);
        if (!op) return;
        op->x = x;
        op->y = y;
        op->box = {int(x), int(y), e.width, e.height};
    }

    // A new draw of the raster at the frame's end of the list; nullptr for a raster with no pixels.
    DrawOp* pushOp(const RasterEntry& e, Uint8 alpha) {
        if (!e.image && !e.texture) return nullptr;
        ++stats.draws;
        DrawOp& op = ops.emplace_back();
        op.entry = &e;
        op.serial = e.serial;
        op.alpha = alpha;
        return &op;
    }

    // Lays the raster down with a full transform: raster pixel (u, v) is the raster-space point
    // (originX + u, originY + v), which `linear` made from a local point that m maps to the device.
    void composite(const RasterEntry& e, const Matrix& m, double a, bool smooth = true) {
        Uint8 alpha = alphaByte(a);
        if (alpha == 0) return;
        Matrix t = m * e.linear.inverted() * Matrix::translation(e.originX, e.originY);
        if (!usable(t)) return;
        Rectangle quad = t.transformBounds({0, 0, double(e.width), double(e.height)});
        if (quad.right() < viewport.x || quad.bottom() < viewport.y || quad.x > viewport.x + viewport.width ||
            quad.y > viewport.y + viewport.height)
            return;
        DrawOp* op = pushOp(e, alpha);
        if (!op) return;
        op->transformed = true;
        op->smooth = smooth;
        op->t = t;
        // A filtered sample reaches one pixel beyond the quad.
        op->box = {int(std::floor(quad.x)) - 1, int(std::floor(quad.y)) - 1, int(std::ceil(quad.right())) - int(std::floor(quad.x)) + 2,
                   int(std::ceil(quad.bottom())) - int(std::floor(quad.y)) + 2};
    }
};

Renderer::Renderer(SDL_Renderer* target, RenderMode mode) : impl_(std::make_unique<Impl>(target, mode)) {}

Renderer::Renderer(SDL_Window* window) : impl_(std::make_unique<Impl>(window)) {}

Renderer::~Renderer() = default;

bool Renderer::render(const DisplayObject& root, const Matrix& toTarget, std::uint32_t background) {
    Impl& r = *impl_;
    ++r.frame;
    r.stats.draws = 0;
    r.stats.drawn = false;
    int w = 0, h = 0;
    if (!r.compositor->outputSize(w, h)) return false;
    r.picture = r.pictureSet ? Impl::intersect(r.requested, {0, 0, w, h}) : PixelRect{0, 0, w, h};
    r.viewport = r.picture;
    r.painter.setFilterScale(toTarget.maxScale());
    r.ops.clear();
    r.heldBack = false;
    r.drawObject(root, toTarget, 1);
    if (r.pool) {
        // Within the deadline (when one is set and the frame may still be held), what is left of
        // the frame's time in pixels; past it everything waiting is painted now.
        double allowance = -1;
        if (r.budgeted && r.heldFrames < Impl::kMaxHeldFrames) {
            double left = std::chrono::duration<double, std::milli>(r.deadline - std::chrono::steady_clock::now()).count();
            allowance = std::max(0.0, left) * r.poolPixelsPerMs;
        }
        if (!r.runDeferred(allowance)) r.heldBack = true;
    }
    bool drawn = false;
    if (r.heldBack) {
        // Some looks are still to be rasterised: the target keeps its picture, and the draws
        // are compared with what it shows once the frame is whole.
        ++r.heldFrames;
        r.ops.clear();
        r.stats.drawn = false;
        r.stats.composedPixels = 0;
    } else {
        r.heldFrames = 0;
        drawn = r.finish(w, h, background);
    }
    r.cache.trim(r.frame);
    if (r.frame % Impl::kPlacementFrames == 0)
        std::erase_if(r.placements, [&](const auto& p) { return p.second.frame + Impl::kPlacementFrames < r.frame; });
    r.stats.cachedBytes = r.cache.bytes();
    return drawn;
}

void Renderer::setPictureRect(int x, int y, int w, int h) {
    impl_->requested = {x, y, w, h};
    impl_->pictureSet = true;
}

void Renderer::invalidate() {
    impl_->invalidated = true;
    impl_->compositor->invalidate();
}

void Renderer::setFullRedraw(bool on) { impl_->fullRedraw = on; }

void Renderer::setRasterDeadline(std::chrono::steady_clock::time_point at) {
    impl_->deadline = at;
    impl_->budgeted = true;
}

void Renderer::setRasterThreads(unsigned threads) {
    if (impl_->pool) impl_->runDeferred();  // what waits for the pool is painted before it goes
    impl_->pool.reset();
    if (threads > 0 && impl_->aligned) impl_->pool = std::make_unique<RasterPool>(threads);
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

RenderMode Renderer::mode() const { return impl_->aligned ? RenderMode::Aligned : RenderMode::Affine; }

void Renderer::clearCache() {
    impl_->cache.clear();
    if (impl_->textures) impl_->textures->clearSpares();
    impl_->stats.cachedBytes = 0;
    // The last frame's draws name rasters that are gone.
    impl_->invalidated = true;
}

void Renderer::setCacheBudget(std::size_t bytes) { impl_->cache.setBudget(bytes); }

}  // namespace rt
