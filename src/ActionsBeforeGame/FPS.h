#pragma once
// Developer read-out of the frame rate and the memory in use, laid above every screen. It measures
// from construction on, visible or not; it is visible only when ClassFlags::isShowFPS is on.
//
// Once more than a second has passed since the last measurement, the rate is the frames counted
// since then over that time; the text ("FPS 24.0\nM 5120") is rebuilt only when the rate changed.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class TextField;
}

class FPS : public rt::Sprite {
public:
    FPS();

    const std::string& output() const { return output_; }
    double lastMeasure() const { return lastMeasure_; }
    const std::shared_ptr<rt::TextField>& counterDisplay() const { return counterDisplay_; }

    // Memory in use by the process, in bytes (resident set); 0 when unknown.
    static std::uint64_t memoryInUse();

private:
    void onEnterFrameEvent(rt::Event& e);
    void updateCounter();

    std::shared_ptr<rt::TextField> counterDisplay_;
    std::uint32_t fMillisecond_ = 0;
    std::uint32_t sMillisecond_ = 0;
    int frameCount_ = 0;
    double lastMeasure_ = 0;
    std::string output_ = "--";
};
