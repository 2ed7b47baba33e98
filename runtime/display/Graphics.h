#pragma once
// Vector drawing data of a Shape or Sprite: a list of paths, each with its own fill and stroke.
// Art libraries build it from their shape elements; code draws into it with the familiar calls
// (beginFill, drawRect, lineTo...). The path data is shared between copies until one is changed,
// so clips made from one symbol share rasterised looks in the renderer's cache.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/geom/Matrix.h"
#include "runtime/geom/Rectangle.h"

namespace rt {

class BitmapData;

struct GradientStop {
    double ratio = 0;  // 0..1 along the gradient
    std::uint32_t color = 0;
    double alpha = 1;
};

struct FillStyle {
    enum class Kind { None, Solid, Linear, Radial, Bitmap };
    Kind kind = Kind::None;
    std::uint32_t color = 0;  // Solid: 0xRRGGBB
    double alpha = 1;
    std::vector<GradientStop> stops;
    // Linear: from (x0,y0) to (x1,y1). Radial: centre (x0,y0), radius r, focal point (x1,y1).
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, r = 0;
    std::shared_ptr<BitmapData> bitmap;  // Bitmap fills
    Matrix bitmapMatrix;
    bool repeat = true;
    bool smooth = true;
};

struct LineStyle {
    double thickness = 0;  // 0 with color set means a hairline; see `enabled`
    std::uint32_t color = 0;
    double alpha = 1;
    enum class Caps { Round, Butt, Square } caps = Caps::Round;
    enum class Joints { Round, Miter, Bevel } joints = Joints::Round;
    bool enabled = false;
};

struct PathCommand {
    enum class Op { MoveTo, LineTo, QuadTo, CubicTo, Close };
    Op op;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;  // end point is the last pair used by the op
};

struct GraphicsPath {
    FillStyle fill;
    LineStyle line;
    bool evenOdd = true;
    std::vector<PathCommand> commands;
};

// Immutable once shared. Bounds and hit tests are exact on fills and strokes.
struct GraphicsData {
    std::vector<GraphicsPath> paths;
    // Computed on demand and kept.
    mutable std::optional<Rectangle> boundsWithStroke;
    mutable std::optional<Rectangle> boundsWithoutStroke;
    bool empty() const;
};

class Graphics {
public:
    Graphics();

    void clear();
    void beginFill(std::uint32_t color, double alpha = 1);
    void beginLinearGradientFill(const std::vector<GradientStop>& stops, double x0, double y0, double x1, double y1);
    void beginRadialGradientFill(const std::vector<GradientStop>& stops, double cx, double cy, double radius);
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix = {}, bool repeat = true, bool smooth = true);
    void endFill();
    // thickness < 0 (or NaN) turns strokes off.
    void lineStyle(double thickness = -1, std::uint32_t color = 0, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);  // quadratic
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);
    // Appends a complete path (used by the art loader).
    void addPath(GraphicsPath path);
    // Replaces the content with shared data (used by the art loader: one symbol, many clips).
    void setData(std::shared_ptr<const GraphicsData> data);

    const GraphicsData& data() const { return *data_; }
    std::shared_ptr<const GraphicsData> sharedData() const { return data_; }
    bool empty() const { return data_->empty(); }
    // Bounds in local coordinates; an empty Graphics has none.
    std::optional<Rectangle> bounds(bool includeStrokes = true) const;
    // Whether the point (local coordinates) is on a fill or a stroke.
    bool hitTest(double x, double y) const;
    // Changes each time the content changes.
    std::uint64_t version() const { return version_; }

private:
    // The data to change, copied first when anyone else holds it (copy on write).
    GraphicsData& mutableData();
    // Appends a drawing command to the open fill path and the open stroke path, making them as needed.
    void emit(const PathCommand& cmd, double endX, double endY);
    // Forgets the open paths: the next drawing command starts new ones.
    void closeOpenPaths();
    // No fill, no stroke, no open path; the content counts as changed.
    void resetDrawingState();

    std::shared_ptr<GraphicsData> data_;
    bool shared_ = false;  // data_ came from setData and must be copied before a change
    FillStyle fill_;
    LineStyle line_;
    bool filling_ = false;
    // Open paths receiving commands (-1: none yet). One path carries both while the line style is
    // unchanged since the fill began; a line style change mid-fill moves strokes to paths of their own
    // so the fill stays one shape.
    int fillPath_ = -1;
    int strokePath_ = -1;
    double penX_ = 0, penY_ = 0;
    std::uint64_t version_ = 0;
};

}  // namespace rt
