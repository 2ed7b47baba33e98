/*
 * Walks a display subtree and draws it with cairo. paint applies an object's own matrix and alpha,
 * then hands it to paintContent, which draws by kind and calls paint again for children and button
 * looks, so alpha multiplies on the way down. Objects with filters or a mask take a detour through
 * paintGroup, which has groupRect choose a device rectangle and renderGroup fill an image of that
 * size. Padding and filters both read the same filter scale, which therefore must not change
 * between measuring a group and rendering it.
 */
#include "runtime/render/CairoPainter.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/GraphicsCairo.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/FilterOps.h"

namespace rt {

namespace {

// A mask met while this many are already being painted is not applied, which ends the recursion
// when masks refer to each other.
constexpr int kMaxMaskDepth = 8;

// Both conversions keep the order in which x' = a * x + c * y + tx and y' = b * x + d * y + ty.
cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
Matrix fromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

// Cairo puts a context into a lasting error state when it is given a matrix it can't invert, and
// everything drawn afterwards is lost. Matrices are therefore tested here before they reach it.
bool usable(const Matrix& m) {
    return m.invertible() && std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// For 0xFF8000 and shift 8 this gives 0x80 / 255, about 0.5.
double channel(std::uint32_t rgb, int shift) { return ((rgb >> shift) & 0xFF) / 255.0; }

// The inherited alpha is multiplied into each stop, since the gradient is later filled without a
// separate fade.
void addStops(cairo_pattern_t* p, const FillStyle& f, double alpha) {
    for (const GradientStop& s : f.stops)
        cairo_pattern_add_color_stop_rgba(p, std::clamp(s.ratio, 0.0, 1.0), channel(s.color, 16), channel(s.color, 8),
                                          channel(s.color, 0), CairoPainter::clampAlpha(s.alpha) * alpha);
}

// The source for a fill, or nullptr when it paints nothing.
cairo_pattern_t* fillPattern(const FillStyle& f, double alpha) {
    switch (f.kind) {
        case FillStyle::Kind::None: return nullptr;
        case FillStyle::Kind::Solid:
            return cairo_pattern_create_rgba(channel(f.color, 16), channel(f.color, 8), channel(f.color, 0),
                                             CairoPainter::clampAlpha(f.alpha) * alpha);
        case FillStyle::Kind::Linear: {
            cairo_pattern_t* p = cairo_pattern_create_linear(f.x0, f.y0, f.x1, f.y1);
            addStops(p, f, alpha);
            return p;
        }
        case FillStyle::Kind::Radial: {
            // A negative, infinite or NaN radius becomes 0, because cairo needs a finite radius
            // that isn't negative.
            double r = std::isfinite(f.r) ? std::max(0.0, f.r) : 0.0;
            // The gradient starts at the point x1, y1 and ends on the circle around x0, y0, so the
            // two differ when the focus is off centre.
            cairo_pattern_t* p = cairo_pattern_create_radial(f.x1, f.y1, 0, f.x0, f.y0, r);
            addStops(p, f, alpha);
            return p;
        }
        case FillStyle::Kind::Bitmap: {
            if (!f.bitmap || f.bitmap->disposed() || !usable(f.bitmapMatrix)) return nullptr;
            cairo_pattern_t* p = cairo_pattern_create_for_surface(f.bitmap->surface());
            // The pattern matrix maps user space to bitmap pixels: the inverse of the fill's placement.
            cairo_matrix_t inv = toCairo(f.bitmapMatrix.inverted());
            cairo_pattern_set_matrix(p, &inv);
            cairo_pattern_set_extend(p, f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
            cairo_pattern_set_filter(p, f.smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
            return p;
        }
    }
    return nullptr;
}

void fillPath(cairo_t* cr, const GraphicsPath& path, double alpha) {
    cairo_pattern_t* p = fillPattern(path.fill, alpha);
    if (!p) return;
    cairo_new_path(cr);
    appendCairoPath(cr, path);
    applyCairoFillRule(cr, path);
    // The context takes its own reference to the pattern, so the one made above can be dropped at
    // the end.
    cairo_set_source(cr, p);
    if (path.fill.kind == FillStyle::Kind::Bitmap) {
        // Surface patterns carry no alpha of their own: cut by the path and paint faded.
        cairo_save(cr);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
        // Restoring lifts the clip; otherwise the stroke that follows would lose the half of its
        // width outside the path.
        cairo_restore(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
}

void strokePath(cairo_t* cr, const GraphicsPath& path, double alpha) {
    const LineStyle& l = path.line;
    if (!l.enabled) return;
    double a = CairoPainter::clampAlpha(l.alpha) * alpha;
    if (a <= 0) return;
    cairo_new_path(cr);
    appendCairoPath(cr, path);
    applyCairoStroke(cr, l);
    cairo_set_source_rgba(cr, channel(l.color, 16), channel(l.color, 8), channel(l.color, 0), a);
    cairo_stroke(cr);
}

// Cairo reports clip extents in user space, so the matrix is reset to get device pixels. Edges
// round outwards: a clip from 10.2 to 20.7 gives x 10 and width 11. The limit of 1e8 keeps the
// conversion to int, and the subtraction after it, in range.
PixelRect deviceClip(cairo_t* cr) {
    double x1, y1, x2, y2;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    auto lo = [](double v) { return int(std::clamp(std::floor(v), -1e8, 1e8)); };
    auto hi = [](double v) { return int(std::clamp(std::ceil(v), -1e8, 1e8)); };
    return {lo(x1), lo(y1), hi(x2) - lo(x1), hi(y2) - lo(y1)};
}

}  // namespace

void CairoPainter::paintGraphics(cairo_t* cr, const Graphics& g, double alpha) { paintGraphics(cr, g.data(), alpha); }

void CairoPainter::paintGraphics(cairo_t* cr, const GraphicsData& data, double alpha) {
    alpha = clampAlpha(alpha);
    if (alpha <= 0 || data.empty()) return;
    for (const GraphicsPath& path : data.paths) {
        if (path.commands.empty()) continue;
        // The line goes on after its own fill so that it covers the fill's edge, and later paths
        // cover earlier ones.
        fillPath(cr, path, alpha);
        strokePath(cr, path, alpha);
    }
    // The current path is not part of what cairo_save and cairo_restore handle, so it is emptied
    // for the caller.
    cairo_new_path(cr);
}

void CairoPainter::paint(cairo_t* cr, const DisplayObject& obj, double alpha) {
    if (!obj.visible() || obj.isMask()) return;
    // An object at 0.5 inside a parent at 0.5 is drawn at 0.25; at 0 its whole subtree is skipped.
    double a = clampAlpha(alpha) * clampAlpha(obj.alpha());
    if (a <= 0) return;
    Matrix m = obj.matrix();
    if (!usable(m)) return;  // a zero scale draws nothing
    cairo_save(cr);
    cairo_matrix_t cm = toCairo(m);
    cairo_transform(cr, &cm);
    // A group fades as one image, after its filters and mask. Without one, the alpha is passed on
    // to each piece of content.
    if (!obj.filters().empty() || obj.mask())
        paintGroup(cr, obj, a);
    else
        paintContent(cr, obj, a);
    cairo_restore(cr);
}

void CairoPainter::paintContent(cairo_t* cr, const DisplayObject& obj, double alpha) {
    alpha = clampAlpha(alpha);
    if (alpha <= 0) return;
    switch (obj.kind()) {
        case DisplayKind::Shape:
            if (auto* s = dynamic_cast<const Shape*>(&obj)) paintGraphics(cr, s->graphics(), alpha);
            break;
        case DisplayKind::Container:
            // A sprite passes both casts: its own drawing comes first, beneath its children, which
            // follow in list order with the last on top.
            if (auto* s = dynamic_cast<const Sprite*>(&obj)) paintGraphics(cr, s->graphics(), alpha);
            if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj))
                for (const auto& child : c->children())
                    if (child) paint(cr, *child, alpha);
            break;
        case DisplayKind::Bitmap: paintBitmap(cr, obj, alpha); break;
        case DisplayKind::Text: paintText(cr, obj, alpha); break;
        case DisplayKind::Button:
            if (auto* b = dynamic_cast<const SimpleButton*>(&obj))
                if (const auto& look = b->currentState()) paint(cr, *look, alpha);
            break;
        case DisplayKind::Video: break;
    }
}

void CairoPainter::paintBitmap(cairo_t* cr, const DisplayObject& obj, double alpha) {
    auto* b = dynamic_cast<const Bitmap*>(&obj);
    if (!b || !b->bitmapData() || b->bitmapData()->disposed()) return;
    const BitmapData& data = *b->bitmapData();
    cairo_save(cr);
    cairo_set_source_surface(cr, data.surface(), 0, 0);
    // Smooth scaling needs both the painter's switch and the bitmap's own flag.
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing_ && b->smoothing() ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // The clip holds the drawing to the bitmap's own area, so filtering can't bleed past its edges
    // when it is scaled.
    cairo_rectangle(cr, 0, 0, data.width(), data.height());
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void CairoPainter::paintText(cairo_t* cr, const DisplayObject& obj, double alpha) {
    auto* t = dynamic_cast<const TextField*>(&obj);
    if (!t) return;
    cairo_save(cr);
    if (alpha >= 1) {
        t->paintContent(cr);
    } else {
        // The text content takes no alpha, so it is drawn opaque into a temporary group and faded
        // in one go. Overlapping parts then don't show through each other.
        cairo_push_group(cr);
        t->paintContent(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

// Products apply from right to left: mask space to the topmost ancestor, then back into obj's
// space. With unscaled objects at x 100 and x 130 under the same parent, the result shifts by 30.
Matrix CairoPainter::maskToObject(const DisplayObject& obj, const DisplayObject& mask) {
    return obj.concatenatedMatrix().inverted() * mask.concatenatedMatrix();
}

// An empty result means there is nothing to render. Bounds from 10.4 to 50.2 with a filter padding
// of 4 give a pad of 5, so the image runs from 5 to 56 when the clip leaves room.
PixelRect CairoPainter::groupRect(const DisplayObject& obj, const Matrix& device, const PixelRect& clip) const {
    auto bounds = obj.localBounds(true);
    if (!bounds || !usable(device) || clip.empty()) return {};
    Rectangle db = device.transformBounds(*bounds);
    // Infinite or NaN edges have to be stopped before the conversion to int below.
    if (!std::isfinite(db.x) || !std::isfinite(db.y) || !std::isfinite(db.width) || !std::isfinite(db.height)) return {};
    // One more pixel for antialiased edges.
    double pad = FilterOps::padding(obj.filters(), filterScale_) + 1;
    // Content just outside the clip still glows into it, so the image reaches the clip plus the pad.
    double l = std::max(std::floor(db.x) - pad, clip.x - pad);
    double t = std::max(std::floor(db.y) - pad, clip.y - pad);
    double r = std::min(std::ceil(db.right()) + pad, clip.x + clip.width + pad);
    double b = std::min(std::ceil(db.bottom()) + pad, clip.y + clip.height + pad);
    if (r <= l || b <= t) return {};
    // An oversized group keeps its left and top part and loses the rest.
    r = std::min(r, l + kMaxGroupSide);
    b = std::min(b, t + kMaxGroupSide);
    return {int(l), int(t), int(r - l), int(b - t)};
}

cairo_surface_t* CairoPainter::renderGroup(const DisplayObject& obj, const Matrix& device, const PixelRect& rect) {
    if (rect.empty() || !usable(device)) return nullptr;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rect.width, rect.height);
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        return nullptr;
    }
    // Shifts device space so that the rectangle's top-left pixel becomes 0, 0 of the image.
    Matrix place = Matrix::translation(-rect.x, -rect.y) * device;
    cairo_t* cr = cairo_create(img);
    cairo_matrix_t cm = toCairo(place);
    cairo_set_matrix(cr, &cm);
    // Painted at full alpha; the object's own alpha is left to whoever lays the image down.
    paintContent(cr, obj, 1);
    cairo_destroy(cr);

    // Filters run before the mask, so a glow or shadow is cut by it as well.
    if (!obj.filters().empty()) FilterOps::apply(img, obj.filters(), filterScale_);

    if (const auto& mask = obj.mask(); mask && depth_ < kMaxMaskDepth) {
        cairo_surface_t* cut = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rect.width, rect.height);
        Matrix maskPlace = place * maskToObject(obj, *mask);
        // With an unusable matrix the cut image stays transparent, and the step below then erases
        // the whole group.
        if (usable(maskPlace)) {
            cairo_t* mc = cairo_create(cut);
            cairo_matrix_t mm = toCairo(maskPlace);
            cairo_set_matrix(mc, &mm);
            ++depth_;
            // paint would skip this object because it serves as a mask. paintContent draws it
            // regardless, and also leaves out the mask's own alpha, visibility and filters.
            paintContent(mc, *mask, 1);
            --depth_;
            cairo_destroy(mc);
        }
        // Keep the group only where the mask has alpha, scaled by it.
        cairo_t* cc = cairo_create(img);
        // A group pixel at alpha 0.8 under mask alpha 0.5 ends at 0.4.
        cairo_set_operator(cc, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(cc, cut, 0, 0);
        cairo_paint(cc);
        cairo_destroy(cc);
        cairo_surface_destroy(cut);
    }
    cairo_surface_flush(img);
    return img;
}

void CairoPainter::paintGroup(cairo_t* cr, const DisplayObject& obj, double alpha) {
    // paint has already put obj's matrix into the context, so this one leads from obj's local
    // space to the device.
    Matrix device = fromCairo([&] {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        return m;
    }());
    PixelRect rect = groupRect(obj, device, deviceClip(cr));
    cairo_surface_t* img = renderGroup(obj, device, rect);
    if (!img) return;
    cairo_save(cr);
    // The image is already in device pixels; under the object's matrix it would be transformed
    // twice. The clip is unaffected by this reset and still cuts off the padding outside it.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, img, rect.x, rect.y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(img);
}

}  // namespace rt
