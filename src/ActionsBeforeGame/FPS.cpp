/*
 * Measures the frame rate over windows of a little more than one second. The constructor opens the
 * first window, and each frame event either adds to the count or closes the window and opens the
 * next. The text field is set on each frame from output_, which changes only when a window closes.
 */
#include "src/ActionsBeforeGame/FPS.h"

#include <cmath>
#include <cstdio>

#include "runtime/core/Application.h"
#include "runtime/core/Clock.h"
#include "runtime/display/TextField.h"
#include "src/shell/ClassFlags.h"

FPS::FPS() {
    counterDisplay_ = std::make_shared<rt::TextField>();
    counterDisplay_->setBoxSize(80, 34);
    counterDisplay_->setSelectable(false);
    addChild(counterDisplay_);
    fMillisecond_ = rt::getTimer();
    sMillisecond_ = fMillisecond_ + 1000;
    frameCount_ = 0;
    output_ = "--";
    lastMeasure_ = 0;
    counterDisplay_->setText(output_);
    addEventListener(rt::Event::ENTER_FRAME, this, &FPS::onEnterFrameEvent);
    setX(7);
    setY(0);
    setScaleX(0.7);
    setScaleY(0.8);
    setVisible(ClassFlags::isShowFPS);
}

void FPS::onEnterFrameEvent(rt::Event&) { updateCounter(); }

void FPS::updateCounter() {
    fMillisecond_ = rt::getTimer();
    if (fMillisecond_ > sMillisecond_) {
        // sMillisecond_ is the window's start plus 1000, so adding 1000 back gives the whole
        // elapsed time. A window from 0 that closes at 1042 with 24 frames counted gives 24 / 1042
        // * 1000, about 23.0.
        double rate = frameCount_ / (double(fMillisecond_) - double(sMillisecond_) + 1000) * 1000;
        sMillisecond_ = fMillisecond_ + 1000;
        frameCount_ = 0;
        if (rate != lastMeasure_) {
            lastMeasure_ = rate;
            char buf[64];
            std::snprintf(buf, sizeof buf, "FPS %.1f\nM %.0f", rate, std::round(double(memoryInUse()) / 1024));
            output_ = buf;
        }
    } else {
        ++frameCount_;
    }
    counterDisplay_->setText(output_);
}

std::uint64_t FPS::memoryInUse() { return rt::Application::memoryInUse(); }
