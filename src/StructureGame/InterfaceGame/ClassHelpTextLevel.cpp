/*
 * Fades a text clip in and the whole sprite out with frame handlers. After start, wait counts the
 * pause and hands over to rise, while hideText runs hide independently of them. rise sets the
 * clip's alpha and hide the sprite's own, so neither overwrites the other if they overlap.
 */
#include "src/StructureGame/InterfaceGame/ClassHelpTextLevel.h"

#include "runtime/display/TextField.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ClassFlags.h"

ClassHelpTextLevel::ClassHelpTextLevel() {
    movieText = ScreenArt::interfaceClip("help_text");
    textFieldHelp = ScreenArt::child<rt::TextField>(movieText, "helpText");
    if (movieText) {
        movieText->setVisible(false);
        movieText->setAlpha(0);
        addChild(movieText);
    }
}

void ClassHelpTextLevel::start() {
    // With the flag off no handler is added, and the clip stays hidden as the constructor left it.
    if (!ClassFlags::isShowLevelHelpText) return;
    if (movieText) {
        movieText->setVisible(true);
        movieText->setX(1000);
        movieText->setY(1000);
        movieText->setAlpha(0.9);
    }
    if (textFieldHelp) textFieldHelp->setText("");
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassHelpTextLevel::wait);
}

void ClassHelpTextLevel::wait(rt::Event&) {
    // The 0.9 from start stays on the clip during this count; rise then sets it from numAlpha,
    // which gives 0.02 on the first step if numAlpha is 0.
    if (++counter_ == timePause) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHelpTextLevel::wait);
        addEventListener(rt::Event::ENTER_FRAME, this, &ClassHelpTextLevel::rise);
    }
}

void ClassHelpTextLevel::rise(rt::Event&) {
    numAlpha += 0.02;
    if (movieText) movieText->setAlpha(numAlpha);
    if (numAlpha > alphaText) removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHelpTextLevel::rise);
}

void ClassHelpTextLevel::hideText() { addEventListener(rt::Event::ENTER_FRAME, this, &ClassHelpTextLevel::hide); }

void ClassHelpTextLevel::hide(rt::Event&) {
    setAlpha(alpha() - 0.05);
    if (alpha() < 0) {
        setVisible(false);
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHelpTextLevel::hide);
    }
}

void ClassHelpTextLevel::destroy() {
    // Any of the three may still be running, so all are removed before the clip is let go.
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHelpTextLevel::wait);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHelpTextLevel::rise);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassHelpTextLevel::hide);
    ScreenArt::detach(movieText);
    movieText.reset();
    textFieldHelp.reset();
}
