/*
 * Binds named children of an art clip to text setters and click handlers that subclasses choose
 * from. A subclass wires a button through hookClick; a click then runs a small handler, which
 * either passes a constant to command or opens an outside link. command stores the constant in
 * curEvent and dispatches one shared event, so a listener has to read curEvent to tell the buttons
 * apart. Children missing from the art are skipped throughout, so one class can serve bars with
 * different sets of buttons.
 */
#include "src/StructureGame/InterfaceGame/ClassMenu.h"

#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ButtonsCkick.h"
#include "src/shell/ClassLinks.h"
#include "src/shell/ClassPaused.h"

ClassMenu::ClassMenu(const std::string& linkageName) {
    movieMenu = ScreenArt::interfaceClip(linkageName);
    nameLevel = ScreenArt::child<rt::TextField>(movieMenu, "nameLevel");
    nickLevel = ScreenArt::child<rt::TextField>(movieMenu, "nickLevel");
    scoresTextField = ScreenArt::child<rt::TextField>(movieMenu, "scores");
    // The art's own colour is kept here because setFlashScores overwrites it and flashStep has to
    // put it back when the pulse ends.
    if (scoresTextField) scoresColor_ = scoresTextField->textColor();
    if (movieMenu) addChild(movieMenu);
}

void ClassMenu::build() { setListeners(); }

void ClassMenu::setListeners() {
    if (!movieMenu) return;
    movieMenu->addEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassMenu::overMenu);
    movieMenu->addEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassMenu::outMenu);
}

void ClassMenu::hookClick(const std::string& name, void (ClassMenu::*m)(rt::MouseEvent&), bool on) {
    auto b = ScreenArt::child(movieMenu, name);
    if (!b) return;
    // Removal ignores the enabled state, so a button disabled after it was hooked still loses its
    // listener. Adding does check it, so anything that disables a button has to run before the
    // hooking.
    if (!on) b->removeEventListener(rt::MouseEvent::CLICK, this, m);
    else if (ScreenArt::enabled(b)) b->addEventListener(rt::MouseEvent::CLICK, this, m);
}

// "7" becomes "0007", while "12345" is already long enough and comes back unchanged. The padding
// counts characters, not digits, so "-5" becomes "00-5".
std::string ClassMenu::pad4(std::string text) {
    while (text.size() < 4) text = "0" + text;
    return text;
}

void ClassMenu::setLevelScores(const std::string& text) {
    if (scoresTextField) scoresTextField->setText("Sc:  " + pad4(text));
}
void ClassMenu::setLevelName(const std::string& text) {
    if (nameLevel) nameLevel->setText("Lvl:  " + text);
}
void ClassMenu::setNickName(const std::string& text) {
    if (nickLevel) nickLevel->setText(text);
}
void ClassMenu::setPositionNameLevel(const rt::Point& p) {
    if (!nameLevel) return;
    nameLevel->setX(p.x);
    nameLevel->setY(p.y);
}

void ClassMenu::showHideAllbuttons(bool on) {
    if (!movieMenu) return;
    // Only direct children of the clip are visited; buttons nested deeper or moved to another
    // container keep their visibility.
    for (const auto& c : movieMenu->children())
        if (c->kind() == rt::DisplayKind::Button) c->setVisible(on);
}

void ClassMenu::command(const char* value) {
    // A listener may drop the last outside reference to this menu while the event is being
    // dispatched; this one keeps the object alive until command returns. It requires that the menu
    // is already owned by a shared_ptr.
    auto keep = shared_from_this();
    curEvent = value;
    eventPressButton();
}

void ClassMenu::eventPressButton() {
    ButtonsCkick::play();
    dispatchEvent(rt::Event(START_EVENT));
}

void ClassMenu::goEditor(rt::MouseEvent&) { command(EDITOR); }
void ClassMenu::goReset(rt::MouseEvent&) { command(RESET); }
void ClassMenu::goSelector(rt::MouseEvent&) { command(SELECTOR); }
void ClassMenu::goTest(rt::MouseEvent&) { command(TEST); }
void ClassMenu::goSave(rt::MouseEvent&) { command(SAVE); }
void ClassMenu::goSend(rt::MouseEvent&) { command(SEND); }
void ClassMenu::goShare(rt::MouseEvent&) { command(SHARE); }
void ClassMenu::goLoad(rt::MouseEvent&) { command(LOAD); }
void ClassMenu::goClear(rt::MouseEvent&) { command(CLEAR); }
void ClassMenu::goUndo(rt::MouseEvent&) { command(UNDO); }
void ClassMenu::goImport(rt::MouseEvent&) { command(IMPORT); }
void ClassMenu::goTutorial(rt::MouseEvent&) { command(TUTORIAL); }
void ClassMenu::goAchi(rt::MouseEvent&) { command(ACHI); }
void ClassMenu::goNext(rt::MouseEvent&) { command(NEXT); }
void ClassMenu::goCtrl(rt::MouseEvent&) { command(CTRL); }
void ClassMenu::goCreate(rt::MouseEvent&) { command(CREATE); }
void ClassMenu::goPlayQd3(rt::MouseEvent&) { command(PLAY_QD3); }

void ClassMenu::goMenu(rt::MouseEvent&) {
    ButtonsCkick::play();
    ClassLinks::goToLinkMore();
}
void ClassMenu::goSponsor(rt::MouseEvent&) {
    ButtonsCkick::play();
    ClassLinks::goToLinkMore();
}
void ClassMenu::goSolution(rt::MouseEvent&) {
    ButtonsCkick::play();
    ClassLinks::goToLinkSolution();
}

// The score pulse: nothing starts it, but it is kept working.
void ClassMenu::setFlashScores() {
    if (!scoresTextField) return;
    scoresTextField->setTextColor(0xFF9966);
    flashDir_ = 1;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassMenu::flashStep);
}

void ClassMenu::flashStep(rt::Event&) {
    if (ClassPaused::isPaused || !scoresTextField) return;
    // From scale 1 the steps are 1.04, 1.08, 1.12 and 1.16; the last passes 1.15 and turns the
    // direction. The way down ends once the scale falls below 1, where exact values are set so
    // that no rounding remains. A paused frame changes nothing, so the pulse resumes where it
    // stopped.
    double s = scoresTextField->scaleX() + 0.04 * flashDir_;
    scoresTextField->setScaleX(s);
    scoresTextField->setScaleY(s);
    if (flashDir_ > 0 && s > 1.15) flashDir_ = -1;
    else if (flashDir_ < 0 && s < 1) {
        scoresTextField->setScaleX(1);
        scoresTextField->setScaleY(1);
        scoresTextField->setTextColor(scoresColor_);
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassMenu::flashStep);
    }
}

void ClassMenu::destroy() {
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassMenu::flashStep);
    if (movieMenu) {
        movieMenu->removeEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassMenu::overMenu);
        movieMenu->removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassMenu::outMenu);
        movieMenu->removeChildren();
        ScreenArt::detach(movieMenu);
    }
    // With the pointers empty, the text setters and showHideAllbuttons turn into no-ops if they
    // are called after destroy.
    movieMenu.reset();
    scoresTextField.reset();
    nameLevel.reset();
    nickLevel.reset();
}
