/*
 * Records drawing calls as a list of styled paths and answers bounds and hit queries by replaying
 * those paths into a cairo context. The fill and line calls only set the current style; emit
 * creates a path when the first segment arrives and appends to it until a style change closes it.
 * Path data may be shared between several Graphics, so edits go through mutableData, which copies
 * shared data, drops cached bounds and raises the version. Calls that swap the whole data object
 * instead rely on resetDrawingState to raise the version.
 */
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include "runtime/display/GraphicsCairo.h"

namespace rt {
namespace {

// A tiny context for geometry queries: only its path machinery is used, nothing is painted.
// Curves are flattened finely so bounds and hit tests follow the drawn outline closely.
cairo_t* scratchContext() {
    // One context serves all queries, so each must start with cairo_new_path and set the fill rule
    // or stroke style it depends on. The 1x1 surface does not limit results, because cairo's
    // extents and hit functions ignore surface size.
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    static cairo_t* cr = [] {
        cairo_t* c = cairo_create(surface);
        cairo_set_tolerance(c, 0.01);
        return c;
    }();
    return cr;
}

// Moves alone leave nothing to paint, so paths made only of them are ignored by bounds, hit tests
// and empty().
bool hasDrawing(const GraphicsPath& p) {
    for (auto& c : p.commands)
        if (c.op != PathCommand::Op::MoveTo) return true;
    return false;
}

// Takes two corners, as cairo reports them, and grows the accumulated rectangle. The first box is
// stored as it is, so the origin is not included by accident.
void include(std::optional<Rectangle>& acc, double x1, double y1, double x2, double y2) {
    if (!acc) {
        acc = Rectangle{x1, y1, x2 - x1, y2 - y1};
        return;
    }
    double l = std::min(acc->x, x1), t = std::min(acc->y, y1);
    double r = std::max(acc->right(), x2), b = std::max(acc->bottom(), y2);
    *acc = {l, t, r - l, b - t};
}

std::optional<Rectangle> computeBounds(const GraphicsData& d, bool includeStrokes) {
    cairo_t* cr = scratchContext();
    std::optional<Rectangle> acc;
    for (const GraphicsPath& p : d.paths) {
        if (!hasDrawing(p)) continue;
        bool filled = p.fill.kind != FillStyle::Kind::None;
        cairo_new_path(cr);
        appendCairoPath(cr, p);
        double x1, y1, x2, y2;
        if (filled) {
            applyCairoFillRule(cr, p);
            cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
            // Cairo reports all zeros for a fill without area. Including that would stretch the
            // bounds to (0, 0), so both dimensions must be positive.
            if (x2 > x1 && y2 > y1) include(acc, x1, y1, x2, y2);
        }
        if (p.line.enabled) {
            if (includeStrokes) {
                applyCairoStroke(cr, p.line);
                cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
                // One positive dimension is enough here, unlike for fills, so a stroke that is
                // flat along one axis still counts.
                if (x2 > x1 || y2 > y1) include(acc, x1, y1, x2, y2);
            } else if (!filled) {
                // Without strokes a bare line still has its geometric extent (possibly zero wide).
                cairo_path_extents(cr, &x1, &y1, &x2, &y2);
                include(acc, x1, y1, x2, y2);
            }
        }
    }
    cairo_new_path(cr);
    return acc;
}

constexpr double kKappa = 0.5522847498307936;  // cubic approximation of a quarter circle

}  // namespace

bool GraphicsData::empty() const {
    for (auto& p : paths)
        if (hasDrawing(p)) return false;
    return true;
}

Graphics::Graphics() : data_(std::make_shared<GraphicsData>()) {}

GraphicsData& Graphics::mutableData() {
    // Copying happens if the data came from setData or if someone else holds the pointer, so other
    // holders keep seeing their content unchanged. Only the paths are copied, since the cached
    // bounds are about to become stale anyway.
    if (shared_ || data_.use_count() > 1) {
        auto copy = std::make_shared<GraphicsData>();
        copy->paths = data_->paths;
        data_ = std::move(copy);
        shared_ = false;
    }
    // Reset before the caller makes its change, so bounds() must not be called between obtaining
    // the reference and finishing the edit.
    data_->boundsWithStroke.reset();
    data_->boundsWithoutStroke.reset();
    ++version_;
    return *data_;
}

void Graphics::closeOpenPaths() {
    fillPath_ = -1;
    strokePath_ = -1;
}

void Graphics::resetDrawingState() {
    fill_ = {};
    line_ = {};
    filling_ = false;
    closeOpenPaths();
    // Needed for clear and setData, which replace data_ without passing through mutableData.
    ++version_;
}

void Graphics::clear() {
    // A fresh object is used rather than emptying the old one, which other holders may still be
    // showing.
    data_ = std::make_shared<GraphicsData>();
    shared_ = false;
    penX_ = penY_ = 0;
    resetDrawingState();
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    // endFill returns early when no fill is active, so it cannot be relied on to close a path that
    // only carries a stroke; the separate call below does that.
    endFill();
    closeOpenPaths();  // a new fill is drawn above everything before it, strokes included
    fill_ = {};
    fill_.kind = FillStyle::Kind::Solid;
    // Only the low 24 bits are kept, so 0xFF336699 becomes 0x336699; opacity comes from the alpha
    // argument.
    fill_.color = color & 0xFFFFFF;
    fill_.alpha = alpha;
    filling_ = true;
}

void Graphics::beginLinearGradientFill(const std::vector<GradientStop>& stops, double x0, double y0, double x1, double y1) {
    endFill();
    closeOpenPaths();  // a new fill is drawn above everything before it, strokes included
    fill_ = {};
    fill_.kind = FillStyle::Kind::Linear;
    fill_.stops = stops;
    fill_.x0 = x0;
    fill_.y0 = y0;
    fill_.x1 = x1;
    fill_.y1 = y1;
    filling_ = true;
}

void Graphics::beginRadialGradientFill(const std::vector<GradientStop>& stops, double cx, double cy, double radius) {
    endFill();
    closeOpenPaths();  // a new fill is drawn above everything before it, strokes included
    fill_ = {};
    fill_.kind = FillStyle::Kind::Radial;
    fill_.stops = stops;
    // The focal point is set equal to the centre, which gives a symmetric gradient.
    fill_.x0 = fill_.x1 = cx;
    fill_.y0 = fill_.y1 = cy;
    fill_.r = radius;
    filling_ = true;
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix, bool repeat, bool smooth) {
    endFill();
    closeOpenPaths();  // a new fill is drawn above everything before it, strokes included
    fill_ = {};
    fill_.kind = FillStyle::Kind::Bitmap;
    fill_.bitmap = std::move(bitmap);
    fill_.bitmapMatrix = matrix;
    fill_.repeat = repeat;
    fill_.smooth = smooth;
    filling_ = true;
}

void Graphics::endFill() {
    // The fill closes its open outline by itself when painted; the stroke keeps only the drawn segments.
    if (!filling_) return;
    // The line style survives the end of the fill. With strokes enabled, the next segment opens a
    // stroke-only path starting at the pen.
    filling_ = false;
    fill_ = {};
    closeOpenPaths();
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    LineStyle next;
    // Zero is a valid thickness and keeps strokes on; negative, NaN and infinite values turn them
    // off.
    next.enabled = std::isfinite(thickness) && thickness >= 0;
    next.thickness = next.enabled ? thickness : 0;
    next.color = color & 0xFFFFFF;
    next.alpha = alpha;
    // Without an open stroke path only line_ changes, and the next segment picks it up. Otherwise
    // the segments already drawn must keep their old style.
    if (strokePath_ >= 0) {
        GraphicsData& d = mutableData();
        GraphicsPath& open = d.paths[strokePath_];
        if (!hasDrawing(open)) {
            // Nothing stroked yet: the open path simply takes the new style.
            open.line = next;
            if (!next.enabled) strokePath_ = -1;
        } else if (strokePath_ == fillPath_) {
            // Strokes drawn so far keep their style in a path of their own; the fill goes on unstroked.
            GraphicsPath strokes = open;
            strokes.fill = {};
            open.line = {};
            // The new path goes at the end, so fillPath_ stays a valid index. The reference "open"
            // must not be used after this, as the vector may reallocate. For a fill at index 0,
            // its old strokes land at 1 and the next stroked segment opens index 2.
            d.paths.push_back(std::move(strokes));
            strokePath_ = -1;
        } else {
            strokePath_ = -1;
        }
    }
    line_ = next;
}

// Adds one command to whatever paths are open and moves the pen to the given end point. The caller
// supplies that point because its place in the command depends on the operation.
void Graphics::emit(const PathCommand& cmd, double endX, double endY) {
    if (cmd.op == PathCommand::Op::MoveTo) {
        // With a path open, a move starts a new sub-path inside it, which lets one fill have
        // several outlines or holes. With none open, only the pen moves and no data is touched.
        if (fillPath_ >= 0 || strokePath_ >= 0) {
            GraphicsData& d = mutableData();
            if (fillPath_ >= 0) d.paths[fillPath_].commands.push_back(cmd);
            if (strokePath_ >= 0 && strokePath_ != fillPath_) d.paths[strokePath_].commands.push_back(cmd);
        }
        penX_ = endX;
        penY_ = endY;
        return;
    }
    // Paths are created at the first real segment, so beginFill followed directly by endFill
    // leaves nothing behind.
    bool wantFill = filling_ && fillPath_ < 0;
    bool wantStroke = line_.enabled && strokePath_ < 0;
    if (!filling_ && !line_.enabled) {
        // Drawing with neither fill nor line leaves no trace but moves the pen.
        penX_ = endX;
        penY_ = endY;
        return;
    }
    GraphicsData& d = mutableData();
    // A new path begins where the pen stands, so a segment after a style change continues from the
    // previous end point.
    PathCommand start{PathCommand::Op::MoveTo, penX_, penY_};
    if (wantFill) {
        GraphicsPath p;
        p.fill = fill_;
        if (wantStroke) p.line = line_;
        p.commands.push_back(start);
        d.paths.push_back(std::move(p));
        fillPath_ = static_cast<int>(d.paths.size()) - 1;
        if (wantStroke) {
            // Fill and stroke share one path here; clearing wantStroke stops the block below from
            // creating a second.
            strokePath_ = fillPath_;
            wantStroke = false;
        }
    }
    // Reached when there is no fill, or when the line style changed during one. In the latter case
    // the stroke path comes after its fill in the list.
    if (wantStroke) {
        GraphicsPath p;
        p.line = line_;
        p.commands.push_back(start);
        d.paths.push_back(std::move(p));
        strokePath_ = static_cast<int>(d.paths.size()) - 1;
    }
    if (fillPath_ >= 0) d.paths[fillPath_].commands.push_back(cmd);
    // The index comparison prevents a shared path from receiving the same command twice.
    if (strokePath_ >= 0 && strokePath_ != fillPath_) d.paths[strokePath_].commands.push_back(cmd);
    penX_ = endX;
    penY_ = endY;
}

void Graphics::moveTo(double x, double y) { emit({PathCommand::Op::MoveTo, x, y}, x, y); }

void Graphics::lineTo(double x, double y) { emit({PathCommand::Op::LineTo, x, y}, x, y); }

void Graphics::curveTo(double cx, double cy, double x, double y) {
    emit({PathCommand::Op::QuadTo, cx, cy, x, y}, x, y);
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    emit({PathCommand::Op::CubicTo, c1x, c1y, c2x, c2y, x, y}, x, y);
}

// For (0, 0, 10, 5) in a new fill, the path holds a move to (0, 0), lines to (10, 0), (10, 5) and
// (0, 5), then a close. A second rectangle in the same fill becomes another sub-path.
void Graphics::drawRect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    emit({PathCommand::Op::Close}, x, y);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2;
    double cx = x + rx, cy = y + ry;
    // Distance from each arc end to its control point; a radius of 10 gives about 5.52. The
    // outline starts at (cx + rx, cy) and runs through four quarter arcs back to it.
    double kx = rx * kKappa, ky = ry * kKappa;
    moveTo(cx + rx, cy);
    cubicCurveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    cubicCurveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    cubicCurveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    cubicCurveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    emit({PathCommand::Op::Close}, cx + rx, cy);
}

void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, radius * 2, radius * 2);
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
    // Negative sizes are turned round so that x and y are the smaller corner: x 100 with w -30
    // becomes x 70 with w 30. The clamp below also needs this, because its upper limit must not be
    // below zero.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    if (!(ellipseH >= 0)) ellipseH = ellipseW;  // NaN or negative: same as the width
    // The ellipse arguments are full diameters, halved to radii and limited to half the side. An
    // ellipseW of 20 gives 10 on a width of 100, but 5 on a width of 10.
    double rx = std::clamp(ellipseW / 2, 0.0, w / 2), ry = std::clamp(ellipseH / 2, 0.0, h / 2);
    if (!(rx > 0) || !(ry > 0)) {
        drawRect(x, y, w, h);
        return;
    }
    double kx = rx * kKappa, ky = ry * kKappa;
    double r = x + w, b = y + h;
    // Starts after the first corner and alternates straight edges with quarter arcs, ending on the
    // same point so that the close adds no visible edge.
    moveTo(x + rx, y);
    lineTo(r - rx, y);
    cubicCurveTo(r - rx + kx, y, r, y + ry - ky, r, y + ry);
    lineTo(r, b - ry);
    cubicCurveTo(r, b - ry + ky, r - rx + kx, b, r - rx, b);
    lineTo(x + rx, b);
    cubicCurveTo(x + rx - kx, b, x, b - ry + ky, x, b - ry);
    lineTo(x, y + ry);
    cubicCurveTo(x, y + ry - ky, x + rx - kx, y, x + rx, y);
    emit({PathCommand::Op::Close}, x + rx, y);
}

void Graphics::addPath(GraphicsPath path) {
    // Later drawing commands must not extend the appended path or one listed before it, so they
    // start a new one.
    closeOpenPaths();
    mutableData().paths.push_back(std::move(path));
}

void Graphics::setData(std::shared_ptr<const GraphicsData> data) {
    if (data) {
        // The cast only fits the pointer into data_. With shared_ set, mutableData copies before
        // changing any path, so the caller's drawing stays intact; only the mutable bounds caches
        // are written in place.
        data_ = std::const_pointer_cast<GraphicsData>(std::move(data));
        shared_ = true;
    } else {
        data_ = std::make_shared<GraphicsData>();
        shared_ = false;
    }
    resetDrawingState();
}

std::optional<Rectangle> Graphics::bounds(bool includeStrokes) const {
    // The cache lives in the data object, so every Graphics sharing it benefits from one
    // measurement. The two kinds of bounds are kept apart.
    auto& cache = includeStrokes ? data_->boundsWithStroke : data_->boundsWithoutStroke;
    // "No content" is cached as a NaN rectangle so empty data is not measured again.
    if (!cache) cache = computeBounds(*data_, includeStrokes).value_or(Rectangle{NAN, NAN, NAN, NAN});
    if (std::isnan(cache->x)) return std::nullopt;
    return cache;
}

bool Graphics::hitTest(double x, double y) const {
    auto box = bounds(true);
    // A cheap rejection before any path is replayed, with points on the box edge still allowed
    // through. Stroke bounds are used so that hits on the outer half of a line are not lost. This
    // has to come before the loop, since measuring uses the same scratch context.
    if (!box || x < box->x || y < box->y || x > box->right() || y > box->bottom()) return false;
    cairo_t* cr = scratchContext();
    bool hit = false;
    for (const GraphicsPath& p : data_->paths) {
        if (!hasDrawing(p)) continue;
        cairo_new_path(cr);
        appendCairoPath(cr, p);
        if (p.fill.kind != FillStyle::Kind::None) {
            applyCairoFillRule(cr, p);
            if (cairo_in_fill(cr, x, y)) hit = true;
        }
        // The stroke is tested only if the fill missed, and the first path hit ends the search.
        if (!hit && p.line.enabled) {
            applyCairoStroke(cr, p.line);
            if (cairo_in_stroke(cr, x, y)) hit = true;
        }
        if (hit) break;
    }
    cairo_new_path(cr);
    return hit;
}

}  // namespace rt
