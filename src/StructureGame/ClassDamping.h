#pragma once
// The fade base of screens: lays a cover clip ("dumping") over a target and steps its alpha once per
// displayed frame, then dispatches EVENT_COMPLETED on itself. Alpha is accumulated in a double and
// never clamped: a fade-out ends only above 1.25, a fade-in below 0, which fixes the frame counts
// (step 0.12: 11 frames out, 9 in; step 0.07: 15 in).
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

class ClassDamping : public rt::Sprite {
public:
    static constexpr const char* EVENT_COMPLETED = "EVENT_COMPLETED";
    static constexpr const char* ACTION_EXTINCTION = "ACTION_EXTINCTION";
    static constexpr const char* ACTION_APPEARANCE = "ACTION_APPEARANCE";

    std::shared_ptr<rt::MovieClip> movieDumping;

    ClassDamping();
    ~ClassDamping() override;

    void action(const std::shared_ptr<rt::DisplayObjectContainer>& target, const std::string& kind, double step = 0.12,
                bool catchesPointer = true);
    virtual void destroy();

    bool fading() const { return fading_; }
    double changeAlpha() const { return changeAlpha_; }

private:
    void stepFade(rt::Event& e);
    void stopStepping();

    std::weak_ptr<rt::DisplayObjectContainer> target_;
    double changeAlpha_ = 0;
    double alpha_ = 0;
    bool fading_ = false;
};
