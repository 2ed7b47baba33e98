#pragma once
// The root of the display list: 690 by 460 design pixels, drawn scaled into the window.
#include <string>

#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

class InteractiveFocus;

class Stage : public DisplayObjectContainer {
public:
    static constexpr int kWidth = 690;
    static constexpr int kHeight = 460;

    Stage();

    int stageWidth() const { return kWidth; }
    int stageHeight() const { return kHeight; }

    // Frames per second. A rate near zero stops frames while timers go on.
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);

    // Keyboard focus: nullptr means the stage itself. Any display object may hold it (key events
    // go to it and bubble up); text fields and controls also edit with the keys. A move tells both
    // objects (focusChanged, then "focusOut" and "focusIn", see FocusEvent). An object that leaves
    // the stage gives the focus back to the stage.
    DisplayObject* focus() const { return focus_.lock().get(); }
    void setFocus(DisplayObject* o);

    // Pointer position in stage coordinates (last known).
    double pointerX() const { return pointerX_; }
    double pointerY() const { return pointerY_; }
    void setPointerPosition(double x, double y) { pointerX_ = x; pointerY_ = y; }

    // Display settings the game may set; only stored ("best", "high", "medium", "low").
    const std::string& quality() const { return quality_; }
    void setQuality(std::string q) { quality_ = std::move(q); }
    const std::string& scaleMode() const { return scaleMode_; }
    void setScaleMode(std::string m) { scaleMode_ = std::move(m); }
    bool autoOrients() const { return autoOrients_; }
    void setAutoOrients(bool v) { autoOrients_ = v; }

    std::string className() const override { return "Stage"; }
    // The stage's bounds for hit tests and pointer picking cover the whole field.
    bool hitTestLocal(double lx, double ly, bool forPointer) const override;

private:
    double frameRate_ = 30;
    std::weak_ptr<DisplayObject> focus_;
    double pointerX_ = 0, pointerY_ = 0;
    std::string quality_ = "high";
    std::string scaleMode_ = "showAll";
    bool autoOrients_ = false;
};

}  // namespace rt
