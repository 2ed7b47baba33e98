/*
 * Reads an image's alpha, spreads it with repeated box blurs, tints the result and merges it back
 * into the same pixels, one filter after another. effectOf() first turns either filter kind into
 * one Effect with sizes in image pixels, and padding() and apply() both start from it. They
 * therefore have to be given the same list and scale, or the border may not hold what the blur
 * spreads. The pixel step works from the alpha gathered before any pixel is written.
 */
#include "runtime/render/FilterOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace rt {

namespace {

constexpr int kMaxPasses = 15;

// Shared by padding() and applyOne() so both count the same passes; a quality of 0 or less still
// means one pass.
int passesOf(int quality) { return std::clamp(quality, 1, kMaxPasses); }

// Taps on each side of a window `blur` pixels wide: whole ones and the weight of the outer one.
struct Window {
    int whole = 0;
    double frac = 0;
    double width = 1;
    bool active = false;
};

// A blur of 4 gives r = 1.5, so whole = 1 and frac = 0.5: the centre, one full tap and one half
// tap on each side add up to 1 + 2 + 1 = 4, the width divided by. NaN, infinity and widths up to 1
// give an inactive window.
Window windowOf(double blur) {
    Window win;
    if (!std::isfinite(blur) || blur <= 1) return win;
    blur = std::min(blur, 1024.0);
    double r = (blur - 1) / 2;
    win.whole = int(std::floor(r));
    win.frac = r - win.whole;
    win.width = blur;
    win.active = true;
    return win;
}

// Each pass spreads by the whole taps plus one more pixel when there is a fractional one. A blur
// of 4 over 3 passes reaches 3 * (1 + 1) = 6 pixels.
int reachOf(double blur, int passes) {
    Window win = windowOf(blur);
    if (!win.active) return 0;
    return passes * (win.whole + (win.frac > 0 ? 1 : 0));
}

// Blurs n values spaced by `step`, using `line` and `prefix` as scratch.
void blurLine(float* data, int n, std::ptrdiff_t step, const Window& win, std::vector<float>& line, std::vector<double>& prefix) {
    line.resize(n);
    prefix.resize(n + 1);
    // prefix[i] holds the sum of the first i values, so a window's sum is one subtraction and the
    // cost does not grow with the blur width.
    prefix[0] = 0;
    for (int i = 0; i < n; ++i) {
        // The values are copied because data is overwritten in place while later windows still
        // need the originals.
        line[i] = data[i * step];
        prefix[i + 1] = prefix[i] + line[i];
    }
    auto at = [&](int i) -> double { return i >= 0 && i < n ? line[i] : 0.0; };
    const int k = win.whole;
    for (int i = 0; i < n; ++i) {
        // Clamping the window to the line equals counting outside values as 0. The sum is still
        // divided by the full width, so the channel fades towards the image's edge.
        int lo = std::max(0, i - k), hi = std::min(n, i + k + 1);
        double sum = prefix[hi] - prefix[lo];
        if (win.frac > 0) sum += win.frac * (at(i - k - 1) + at(i + k + 1));
        data[i * step] = float(sum / win.width);
    }
}

// Bilinear sample with 0 outside.
float sample(const std::vector<float>& img, int w, int h, double x, double y) {
    // floor, not a plain cast, keeps the weights right left of zero: x = -0.25 gives x0 = -1 and
    // fx = 0.75.
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    double fx = x - x0, fy = y - y0;
    auto at = [&](int xx, int yy) -> double { return xx >= 0 && yy >= 0 && xx < w && yy < h ? img[std::size_t(yy) * w + xx] : 0.0; };
    double top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
    double bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
    return float(top * (1 - fy) + bottom * fy);
}

struct Effect {
    std::uint32_t color;
    double alpha;
    double blurX, blurY;
    double strength;
    int quality;
    bool inner, knockout, hideObject;
    double dx, dy;  // offset in image pixels
};

// Only blur and distance take the scale. A shadow at angle 90 and distance 4 with scale 2 gets dx
// near 0 and dy = 8, which is downwards in the image; a glow has no offset.
Effect effectOf(const BitmapFilter& f, double scale) {
    if (auto* g = std::get_if<GlowFilter>(&f))
        return {g->color, g->alpha, g->blurX * scale, g->blurY * scale, g->strength, g->quality, g->inner, g->knockout, false, 0, 0};
    const auto& s = std::get<DropShadowFilter>(f);
    double rad = s.angle * M_PI / 180.0;
    return {s.color,  s.alpha,   s.blurX * scale, s.blurY * scale, s.strength, s.quality, s.inner, s.knockout, s.hideObject,
            s.distance * scale * std::cos(rad), s.distance * scale * std::sin(rad)};
}

void applyOne(unsigned char* data, int w, int h, int stride, const Effect& fx) {
    const std::size_t n = std::size_t(w) * h;
    std::vector<float> alpha(n), spread(n);
    for (int y = 0; y < h; ++y) {
        auto* px = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x) alpha[std::size_t(y) * w + x] = float((px[x] >> 24) / 255.0);
    }
    spread = alpha;
    const int passes = passesOf(fx.quality);
    for (int p = 0; p < passes; ++p) FilterOps::boxBlur(spread.data(), w, h, fx.blurX, fx.blurY);

    bool shifted = std::abs(fx.dx) > 1e-9 || std::abs(fx.dy) > 1e-9;
    // A negative or non-finite strength becomes 0, which adds no colour.
    const double strength = std::isfinite(fx.strength) ? std::max(0.0, fx.strength) : 0.0;
    const double filterAlpha = std::clamp(std::isfinite(fx.alpha) ? fx.alpha : 0.0, 0.0, 1.0);
    const double cr = (fx.color >> 16) & 0xFF, cg = (fx.color >> 8) & 0xFF, cb = fx.color & 0xFF;

    for (int y = 0; y < h; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            // Reading at x - dx moves the spread shape by +dx.
            double e = shifted ? sample(spread, w, h, x - fx.dx, y - fx.dy) : spread[std::size_t(y) * w + x];
            // Inverting after sampling makes points beyond the image, which read as 0, count fully
            // as outside the shape.
            if (fx.inner) e = 1 - e;  // what lies outside the shape spreads inwards
            // The cap comes before the filter's alpha, so strength cannot push past that alpha:
            // 0.8 at strength 2 and alpha 0.5 gives 1 * 0.5 = 0.5.
            e = std::min(1.0, e * strength) * filterAlpha;

            std::uint32_t p = px[x];
            double sa = (p >> 24) / 255.0;
            double sr = (p >> 16) & 0xFF, sg = (p >> 8) & 0xFF, sb = p & 0xFF, sA = p >> 24;
            double orr, og, ob, oa;
            if (!fx.inner) {
                // Normally the colour is weighted by what the object leaves uncovered. With the
                // object hidden and no knockout the shadow keeps its full weight, also where the
                // object was.
                double g = fx.hideObject && !fx.knockout ? e : e * (1 - sa);
                orr = cr * g; og = cg * g; ob = cb * g; oa = 255 * g;
                if (!fx.knockout && !fx.hideObject) {  // the object over its glow
                    orr += sr; og += sg; ob += sb; oa += sA;
                }
            } else {
                double g = e * sa;  // the glow only where the object is
                orr = cr * g; og = cg * g; ob = cb * g; oa = 255 * g;
                if (!fx.knockout && !fx.hideObject) {  // the glow laid on top of the object
                    // Alpha stays that of the object: the glow brings e * sa and the object keeps
                    // sa * (1 - e), which add up to sa.
                    orr += sr * (1 - e); og += sg * (1 - e); ob += sb * (1 - e); oa = sA;
                }
            }
            auto q = [](double v) { return std::uint32_t(std::clamp(v + 0.5, 0.0, 255.0)); };
            std::uint32_t a = q(oa);
            // Premultiplied colour may not exceed alpha, so each channel is capped after rounding.
            std::uint32_t r = std::min(q(orr), a), gg = std::min(q(og), a), b = std::min(q(ob), a);
            px[x] = (a << 24) | (r << 16) | (gg << 8) | b;
        }
    }
}

}  // namespace

void FilterOps::boxBlur(float* channel, int w, int h, double blurX, double blurY) {
    std::vector<float> line;
    std::vector<double> prefix;
    Window wx = windowOf(blurX), wy = windowOf(blurY);
    if (wx.active)
        for (int y = 0; y < h; ++y) blurLine(channel + std::size_t(y) * w, w, 1, wx, line, prefix);
    // Columns are walked with a step of w, over the values already blurred along x.
    if (wy.active)
        for (int x = 0; x < w; ++x) blurLine(channel + x, h, w, wy, line, prefix);
}

int FilterOps::padding(const FilterList& filters, double scale) {
    int pad = 0;
    for (const BitmapFilter& f : filters) {
        Effect fx = effectOf(f, scale);
        int passes = passesOf(fx.quality);
        int reach = std::max(reachOf(fx.blurX, passes), reachOf(fx.blurY, passes));
        double shift = std::hypot(fx.dx, fx.dy);
        // Reaches are added up because each filter spreads the result of the one before. A glow
        // with blur 4, quality 3 and scale 1 adds 6 + 0 + 1 = 7. A non-finite shift counts as 0,
        // as apply() drops such an offset.
        pad += reach + (std::isfinite(shift) ? int(std::ceil(std::min(shift, 4096.0))) : 0) + 1;
    }
    return pad;
}

void FilterOps::apply(cairo_surface_t* image, const FilterList& filters, double scale) {
    if (filters.empty() || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return;
    // Cairo needs the flush before its pixels are touched directly, and the mark_dirty below once
    // they have changed.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    int stride = cairo_image_surface_get_stride(image);
    if (!data || w <= 0 || h <= 0) return;
    for (const BitmapFilter& f : filters) {
        Effect fx = effectOf(f, scale);
        // sample() converts coordinates to int, which is undefined for NaN or infinity.
        if (!std::isfinite(fx.dx) || !std::isfinite(fx.dy)) fx.dx = fx.dy = 0;
        applyOne(data, w, h, stride, fx);
    }
    cairo_surface_mark_dirty(image);
}

}  // namespace rt
