#pragma once
// The new-record banner: shown fully for hold + 1 frames, then faded by 0.05 a frame (20 frames).
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

class ClassNewRecord : public rt::Sprite {
public:
    std::shared_ptr<rt::MovieClip> movieRecord;
    double timeOnSprite = 0;
    double changeAlpha = 1;

    ClassNewRecord();
    void start(double holdFrames);
    void destroy();

private:
    void hold(rt::Event& e);
    void fade(rt::Event& e);
};
