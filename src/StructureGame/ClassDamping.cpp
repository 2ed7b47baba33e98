#include "src/StructureGame/ClassDamping.h"

#include "src/StructureGame/ScreenArt.h"

ClassDamping::ClassDamping() = default;
ClassDamping::~ClassDamping() = default;

void ClassDamping::action(const std::shared_ptr<rt::DisplayObjectContainer>& target, const std::string& kind,
                          double step, bool catchesPointer) {
    // A fade still running (a play screen closed during its fade-in) gives way at once: its cover
    // must not outlive the new one.
    if (fading_) {
        stopStepping();
        ScreenArt::detach(movieDumping);
    }
    target_ = target;
    movieDumping = ScreenArt::structureClip("dumping");
    if (movieDumping && target) {
        // Sized to the target's bounds as they are now; an empty target gets an empty cover.
        double w = target->width(), h = target->height();
        movieDumping->setScaleX(0);
        movieDumping->setScaleY(0);
        if (w > 0 && h > 0) {
            movieDumping->setScaleX(1);
            movieDumping->setScaleY(1);
            movieDumping->setWidth(w);
            movieDumping->setHeight(h);
        }
        movieDumping->setMouseEnabled(catchesPointer);
        movieDumping->setMouseChildren(catchesPointer);
    }
    if (kind == ACTION_EXTINCTION) {
        alpha_ = 0;
        changeAlpha_ = step;
    } else {
        alpha_ = 1;
        changeAlpha_ = -step;
    }
    if (movieDumping) {
        movieDumping->setAlpha(alpha_);
        if (target) target->addChild(movieDumping);
    }
    fading_ = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassDamping::stepFade);
}

void ClassDamping::stepFade(rt::Event&) {
    // The completion may lead the owner to drop this screen; stay alive until the step is done.
    auto keep = shared_from_this();
    alpha_ += changeAlpha_;
    if (movieDumping) movieDumping->setAlpha(alpha_);
    if (alpha_ > 1.25 || alpha_ < 0) {
        auto target = target_.lock();
        if (movieDumping && target && movieDumping->parent() == target.get()) target->removeChild(movieDumping.get());
        stopStepping();
        dispatchEvent(rt::Event(EVENT_COMPLETED));
    }
}

void ClassDamping::stopStepping() {
    fading_ = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassDamping::stepFade);
}

void ClassDamping::destroy() { stopStepping(); }
