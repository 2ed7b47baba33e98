#include "runtime/controls/PressRepeat.h"

namespace rt {

void PressRepeat::begin(std::function<bool()> action) {
    action_ = std::move(action);
    active_ = true;
    frames_ = 0;
    // The action may end the press (or start another one) itself.
    auto act = action_;
    if (act && !act()) end();
}

void PressRepeat::end() {
    active_ = false;
    action_ = nullptr;
}

void PressRepeat::frame(bool holding) {
    if (!active_) return;
    ++frames_;
    if (!holding || frames_ < kDelayFrames || (frames_ - kDelayFrames) % kIntervalFrames != 0) return;
    auto act = action_;
    if (act && !act()) end();
}

}  // namespace rt
