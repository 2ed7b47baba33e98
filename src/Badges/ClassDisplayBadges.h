#pragma once
// The badge pop-up queue: one plate at a time, faded in, held and out (about 93 frames), on its
// container. Never shown itself; it only uses its per-frame event.
#include <memory>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

class ClassBaseBadge;

class ClassDisplayBadges : public rt::Sprite {
public:
    std::weak_ptr<rt::DisplayObjectContainer> mainParent;
    std::vector<ClassBaseBadge*> arrBadges;
    bool isShowNow = false;
    double bAlpha = 0;
    std::shared_ptr<rt::MovieClip> movieFon;

    explicit ClassDisplayBadges(const std::shared_ptr<rt::DisplayObjectContainer>& parent);
    void showBadge(ClassBaseBadge* badge);
    void destroy();

private:
    void onFrame(rt::Event& e);
    void fade(rt::Event& e);
    bool rising_ = true;
};
