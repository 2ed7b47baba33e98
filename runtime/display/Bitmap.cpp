/*
 * Shows a shared BitmapData as a display object whose bounds and hits come from its pixels;
 * missing or disposed data gives neither.
 */
#include "runtime/display/Bitmap.h"

#include <cmath>

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : data_(std::move(data)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data) {
    data_ = std::move(data);
    invalidate();
}

void Bitmap::setSmoothing(bool on) {
    if (smoothing_ == on) return;
    smoothing_ = on;
    invalidate();
}

std::optional<Rectangle> Bitmap::localBounds(bool) const {
    if (!data_ || data_->disposed()) return std::nullopt;
    return data_->rect();
}

bool Bitmap::hitTestLocal(double lx, double ly, bool) const {
    // Non-finite values must not reach the int conversions below.
    if (!data_ || data_->disposed() || !std::isfinite(lx) || !std::isfinite(ly)) return false;
    if (!data_->rect().contains(lx, ly)) return false;
    // The top byte is alpha, so even 0x01000000 is a hit.
    return (data_->getPixel32(int(std::floor(lx)), int(std::floor(ly))) >> 24) > 0;
}

}  // namespace rt
