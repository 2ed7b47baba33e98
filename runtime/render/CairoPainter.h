#pragma once
// Paints display subtrees with cairo at full vector quality: shapes and sprites' graphics, bitmaps,
// texts, buttons' current looks, filters and masks. Invisible objects and objects serving as masks
// are skipped; alpha is clamped to 0..1 where it is drawn.
//
// An object with filters or a mask is painted as a group: its content goes into an image of its own
// (in device pixels, padded for the filters), the filters run on it, the mask's alpha cuts it, and
// the image is laid onto the target with the object's alpha. Filter sizes are in stage pixels;
// filterScale says how many device pixels one stage pixel covers.
//
// BitmapData::draw, the art viewer, the renderer's groups and the benchmark's plain path use it.
#include <cairo.h>

#include <cstdint>

#include "runtime/geom/Matrix.h"
#include "runtime/geom/Rectangle.h"

namespace rt {

class DisplayObject;
class Graphics;
struct GraphicsPath;
struct GraphicsData;

// Whole device pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

class CairoPainter {
public:
    // Largest side of a group image; beyond it the group is cut.
    static constexpr int kMaxGroupSide = 8192;

    double filterScale() const { return filterScale_; }
    void setFilterScale(double s) { filterScale_ = s > 0 && s < 1e4 ? s : 1; }
    // Whether bitmaps are filtered when they are scaled (each Bitmap's own flag still counts).
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) { smoothing_ = on; }

    // Paints obj as a child placed in cr's user space: its transform, alpha, visibility, filters and
    // mask apply. `alpha` is the inherited alpha.
    void paint(cairo_t* cr, const DisplayObject& obj, double alpha = 1);
    // Paints obj's own content and subtree with cr's user space as obj's local space: obj's own
    // transform, alpha, visibility, filters and mask are not applied.
    void paintContent(cairo_t* cr, const DisplayObject& obj, double alpha = 1);
    // Vector data alone.
    static void paintGraphics(cairo_t* cr, const Graphics& g, double alpha = 1);
    // The same from the vector data itself (which a Graphics shares and copies before changing).
    static void paintGraphics(cairo_t* cr, const GraphicsData& data, double alpha = 1);

    // The device rectangle a group of obj covers when obj's local space maps to the device through
    // `device`: the content's bounds plus the filters' reach, cut at `clip`.
    PixelRect groupRect(const DisplayObject& obj, const Matrix& device, const PixelRect& clip) const;
    // obj's content with its filters and mask applied (not its alpha), as a new premultiplied image
    // whose top-left pixel is rect's top-left device pixel. The caller destroys it; nullptr when rect
    // is empty.
    cairo_surface_t* renderGroup(const DisplayObject& obj, const Matrix& device, const PixelRect& rect);
    // Where the mask's local space lies in obj's local space (both through their topmost ancestors).
    static Matrix maskToObject(const DisplayObject& obj, const DisplayObject& mask);

    static double clampAlpha(double a) { return a > 0 ? (a < 1 ? a : 1) : 0; }

private:
    void paintGroup(cairo_t* cr, const DisplayObject& obj, double alpha);
    void paintBitmap(cairo_t* cr, const DisplayObject& obj, double alpha);
    void paintText(cairo_t* cr, const DisplayObject& obj, double alpha);

    double filterScale_ = 1;
    bool smoothing_ = true;
    int depth_ = 0;  // nesting of masks, to stop a mask cycle
};

}  // namespace rt
