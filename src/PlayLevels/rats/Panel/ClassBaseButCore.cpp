/*
 * Keeps the stock of one core kind and lets the player take a core or give it back. addCount()
 * opens the button and hide() closes it; while closed, the mouse handlers return at once.
 * LastSelectedBtn is shared by all buttons, so pressing one returns the core held by another. Each
 * accepted mouse action is passed to objectForEvent through report().
 */
#include "src/PlayLevels/rats/Panel/ClassBaseButCore.h"

#include "runtime/display/TextField.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/shell/ClassMouseCursor.h"

ClassBaseButCore::ClassBaseButCore(std::string letter, CoreClass core)
    : ClassBaseGameObject("btns"), Litera(std::move(letter)), classCore(std::move(core)) {}

std::shared_ptr<rt::MovieClip> ClassBaseButCore::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassBaseButCore::construct() {
    ClassBaseGameObject::construct();
    if (movie) movie->gotoAndStop(Litera);
    addEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassBaseButCore::over);
    addEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassBaseButCore::out);
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassBaseButCore::press);
    // A new button starts closed with a count of 0; the first addCount() opens it.
    hide();
}

void ClassBaseButCore::showCount() {
    if (!movie) return;
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(movie->getChildByName("count"))) field->setText(std::to_string(count));
}

void ClassBaseButCore::hide() {
    count = 0;
    if (movie) {
        // The picture is the child named by the letter plus "1", such as "g1".
        if (auto look = movie->getChildByName(Litera + "1")) look->setAlpha(0.2);
        if (auto field = movie->getChildByName("count")) field->setVisible(false);
    }
    isflagOpen = false;
    isPressed = false;
    ClassMouseCursor::createMouseCursorAuto();
}

// Also the way back for a returned core: it clears isPressed, so the next press takes a core
// again.
void ClassBaseButCore::addCount(int n) {
    count += n;
    showCount();
    if (movie) {
        if (auto look = movie->getChildByName(Litera + "1")) look->setAlpha(1);
        if (auto field = movie->getChildByName("count")) field->setVisible(true);
    }
    isflagOpen = true;
    isPressed = false;
}

void ClassBaseButCore::report(const char* what) {
    if (objectForEvent) objectForEvent->setEvent(this, what);
}

void ClassBaseButCore::over(rt::MouseEvent&) {
    if (!isflagOpen) return;
    setScaleX(scaleX() + 0.05);
    setScaleY(scaleY() + 0.05);
    ClassMouseCursor::createMouseCursorButton();
    report(OVER);
}

void ClassBaseButCore::out(rt::MouseEvent&) {
    if (!isflagOpen) return;
    ClassMouseCursor::createMouseCursorAuto();
    setScaleX(scaleX() - 0.05);
    setScaleY(scaleY() - 0.05);
    report(OUT);
}

void ClassBaseButCore::press(rt::MouseEvent&) {
    if (!isflagOpen) return;
    if (!isPressed) {
        --count;
        isPressed = true;
        // Gives the other button its core back before this one is selected, so at most one core is
        // out at a time.
        if (LastSelectedBtn && LastSelectedBtn != this) LastSelectedBtn->addCount();
        if (count < 1) {
            // Taking the last core closes the button, and out() ignores a closed button, so the
            // growth from over() is undone here: 1.05 back to 1. The button stays in
            // LastSelectedBtn, so pressing another one brings its count back to 1 and reopens it.
            hide();
            setScaleX(scaleX() - 0.05);
            setScaleY(scaleY() - 0.05);
        }
        showCount();
        LastSelectedBtn = this;
        report(PRESSED);
    } else {
        addCount();
        report(UNPRESSED);
        LastSelectedBtn = nullptr;
    }
}

void ClassBaseButCore::destroy() {
    removeEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassBaseButCore::over);
    removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassBaseButCore::out);
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassBaseButCore::press);
    // The shared pointer is raw and must not outlive the button it points to.
    if (LastSelectedBtn == this) LastSelectedBtn = nullptr;
    classCore = nullptr;
    ClassBaseGameObject::destroy();
}
