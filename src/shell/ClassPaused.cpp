/*
 * Shows and removes the pause overlay and keeps isPaused in step with it. show() and hide() mirror
 * each other: clip, click listener, flag, then sound, and a repeated call of either does nothing.
 */
#include "src/shell/ClassPaused.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"
#include "src/shell/ClassMath.h"
#include "src/shell/ControlSounds.h"
#include "src/shell/kestrune.h"

void ClassPaused::show(rt::DisplayObjectContainer& parent) {
    if (isPaused) return;
    auto clip = ClassMath::getCopyMovie(kestrune::swfMoviesInterface, "game_paused");
    // Without the clip there would be nothing to click, so the pause does not begin.
    if (!clip) return;
    movie_ = clip;
    parent.addChild(clip);
    clickListener_ = clip->addEventListener(rt::MouseEvent::CLICK, [](rt::Event& e) { hide(&e); });
    isPaused = true;
    ControlSounds::setValumeAllMusicsToZero();
    ControlSounds::stopAllSounds();
}

void ClassPaused::hide(rt::Event*) {
    if (!isPaused) return;
    if (movie_) {
        movie_->removeEventListener(rt::MouseEvent::CLICK, clickListener_);
        if (auto* p = movie_->parent()) p->removeChild(movie_.get());
    }
    movie_.reset();
    clickListener_ = 0;
    isPaused = false;
    ControlSounds::setValumeAllMusicsToBackFromZero();
}
