/*
 * Runs a hint through waiting, fading in and fading out, each stage being its own ENTER_FRAME
 * listener that removes itself when done. show starts the wait and hide can interrupt either
 * earlier stage. Hints join the ClassControlHint sequence in construct, and it makes a hint
 * visible before calling show, which only resets the alpha.
 */
#include "src/Tela/Hints/ClassHint.h"

#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/Tela/Hints/ClassControlHint.h"

namespace {
constexpr double kEps = 1e-9;  // the steps add up to 1 and 0 only up to rounding
}

void ClassHint::construct() {
    ClassBaseGameObject::construct();
    if (movie)
        if (auto mark = movie->getChildByName("mark")) mark->setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
    // A hint whose art is missing is not built (the level skips it), so it takes no place in the
    // sequence: it would hold back the hints after it.
    if (movie) ClassControlHint::addHint(std::static_pointer_cast<ClassHint>(sharedSelf()));
    setParentSprite(ClassLayers::spriteForHint);
}

void ClassHint::show() {
    setAlpha(0);
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassHint::onWait);
}

void ClassHint::hide() {
    // Stops the earlier stages first; a fade-in left running would work against the fade-out. A
    // hint hidden while still waiting has alpha 0, so its fade-out ends on the first frame.
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHint::onWait);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHint::onFadeIn);
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassHint::onFadeOut);
}

void ClassHint::onWait(rt::Event&) {
    // Tested before the decrement: from 5, six calls count down to -1 and the seventh goes on to
    // the fade-in. The counter is not reset, so a second show after that would not wait again.
    bool ready = pauseWait < 0;
    --pauseWait;
    if (!ready) return;
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHint::onWait);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHint::onFadeOut);
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassHint::onFadeIn);
}

void ClassHint::onFadeIn(rt::Event&) {
    setAlpha(alpha() + 0.05);
    if (alpha() >= 1 - kEps) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHint::onFadeIn);
        setAlpha(1);
        if (movie) movie->gotoAndPlay(1);
    }
}

void ClassHint::onFadeOut(rt::Event&) {
    setAlpha(alpha() - 0.1);
    if (alpha() <= kEps) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHint::onFadeOut);
        setAlpha(0);
        setVisible(false);
        if (movie) movie->stop();
    }
}

void ClassHint::destroy() {
    if (movie) movie->stop();
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHint::onWait);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHint::onFadeIn);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHint::onFadeOut);
    ClassBaseGameObject::destroy();
}
