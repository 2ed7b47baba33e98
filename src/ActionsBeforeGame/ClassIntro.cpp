/*
 * Times the intro by watching the clip's current frame. The constructor copies the clip, init
 * starts the listeners, and goSkrytIntro maps frame numbers to sounds or to the end of the intro.
 * The end restores the cursor and dispatches FINISH; destroy takes down what init set up.
 */
#include "src/ActionsBeforeGame/ClassIntro.h"

#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"
#include "src/shell/ApplicationAssetsIntro.h"
#include "src/shell/ClassLinks.h"
#include "src/shell/ClassMath.h"
#include "src/shell/ClassMouseCursor.h"
#include "src/shell/ControlSounds.h"

ClassIntro::ClassIntro(const ApplicationAssetsIntro& holder) {
    movieIntro_ = ClassMath::getCopyMovie(holder, "lumbrixintro");
    if (movieIntro_) {
        movieIntro_->setX(-60);
        movieIntro_->setY(-50);
    }
}

void ClassIntro::init() {
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassIntro::goSkrytIntro);
    addEventListener(rt::MouseEvent::CLICK, this, &ClassIntro::clickIntro1);
    ClassMouseCursor::createMouseCursorButton();
}

void ClassIntro::finish() {
    ClassMouseCursor::createMouseCursorAuto();
    dispatchEvent(rt::Event(FINISH));
}

void ClassIntro::goSkrytIntro(rt::Event&) {
    // Frame numbers are read after this frame's advance of the clip's timeline.
    int frame = movieIntro_ ? movieIntro_->currentFrame() : 2;
    // A missing clip was given frame 2 above, so it ends here too. Unlike frame 108, this branch
    // leaves the frame listener on until destroy removes it.
    if (frame == 2) {
        finish();
    } else if (frame == 15) {
        ControlSounds::loadAndPlay("b1", 1, 0.6, true);
    } else if (frame == 32) {
        ControlSounds::loadAndPlay("b1", 1, 1.3, true);
    } else if (frame == 51) {
        ControlSounds::loadAndPlay("b3", 1, 1.4, true);
    } else if (frame == 108) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassIntro::goSkrytIntro);
        finish();
    }
}

void ClassIntro::clickIntro1(rt::Event&) { ClassLinks::goToLinkMore(); }

void ClassIntro::destroy() {
    removeEventListener(rt::MouseEvent::CLICK, this, &ClassIntro::clickIntro1);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassIntro::goSkrytIntro);
    // The clip is not a child of this sprite, so the removeChildren() below would not reach its
    // contents.
    if (movieIntro_) movieIntro_->removeChildren();
    removeChildren();
}
