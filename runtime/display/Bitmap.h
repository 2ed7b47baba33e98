#pragma once
// A display object showing a BitmapData: its pixel (0,0) at the local origin, one local unit per
// pixel. Bounds are the bitmap's size; the exact hit test is a pixel with alpha above 0.
// Several Bitmaps may show one BitmapData; changes of its pixels show at the next render.
#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);

    DisplayKind kind() const override { return DisplayKind::Bitmap; }

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    // Smoothing filters the pixels when the bitmap is scaled or rotated.
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on);

    std::optional<Rectangle> localBounds(bool includeStrokes) const override;
    bool hitTestLocal(double lx, double ly, bool forPointer) const override;

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_ = false;
};

}  // namespace rt
