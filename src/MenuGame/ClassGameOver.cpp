/*
 * Runs the final screen in stages joined by EVENT_COMPLETED. The constructor fills in the art and
 * starts the appearance, the buttons are hooked when that completes, and the menu button starts
 * the extinction, whose end dispatches the stored event name. Both stages wait for the same event,
 * so each handler removes itself when it runs. The constructor leaves objectAchi empty; create()
 * fills it.
 */
#include "src/MenuGame/ClassGameOver.h"

#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "src/Badges/ClassControllBadges.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/StructureGame/WebLeaderboard.h"
#include "src/shell/ButtonsCkick.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassInformGame.h"
#include "src/shell/ClassLinks.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ControlSounds.h"
#include "src/shell/NumberText.h"

using ScreenArt::child;

ClassGameOver::ClassGameOver() {
    movie = ScreenArt::structureClip("pozdravlenie");
    inputhigh = child<rt::TextField>(movie, "inputhigh");
    menu_but = child(movie, "but_menu");
    but_logo = child(movie, "sponsor");
    if (but_logo) but_logo->setVisible(ClassFlags::isShowLogo);
    if (inputhigh) inputhigh->setText(numberText(ClassSetDataGame::totalScore));
    action(movie, ACTION_APPEARANCE);
    addEventListener(EVENT_COMPLETED, this, &ClassGameOver::appearanceDone);
    if (movie) addChild(movie);
    if (auto b = child(movie, "btnsubmit5")) b->setVisible(true);
    const bool more = ClassLinks::canOpen(ClassLinks::addressMore());
    // The links are settled here, well before wire hooks the buttons, and a button that is not
    // enabled by then gets no listener.
    ScreenArt::offerLink(child(movie, "but_more"), more);
    ScreenArt::offerLink(but_logo, more);
    ScreenArt::offerLink(child(movie, "btnsubmit5"), WebLeaderboard::configured());
    ControlSounds::stopMusic("musGame");
    ControlSounds::playSound("winGame", 1);
}

std::shared_ptr<ClassGameOver> ClassGameOver::create() {
    auto screen = std::make_shared<ClassGameOver>();
    screen->objectAchi = std::make_shared<ClassControllBadges>(screen);
    // The badge report is made first, and isGameOver is cleared only after it.
    screen->objectAchi->updateBadges(-1, ClassInformGame::EVENT_GAMEOVER, -1);
    ClassFlags::isGameOver = false;
    return screen;
}

void ClassGameOver::appearanceDone(rt::Event&) {
    // If this listener stayed, the end of the extinction would call it too and hook the buttons
    // again.
    removeEventListener(EVENT_COMPLETED, this, &ClassGameOver::appearanceDone);
    wire(true);
}

void ClassGameOver::wire(bool on) {
    auto link = [&](const char* name, void (ClassGameOver::*m)(rt::MouseEvent&)) {
        auto b = child(movie, name);
        if (!b) return;
        if (!on) b->removeEventListener(rt::MouseEvent::CLICK, this, m);
        else if (ScreenArt::enabled(b)) b->addEventListener(rt::MouseEvent::CLICK, this, m);
    };
    link("but_menu", &ClassGameOver::goMenu);
    link("sponsor", &ClassGameOver::goMore);
    link("btnsubmit5", &ClassGameOver::goSubmit);
    link("but_more", &ClassGameOver::goMore);
    // Records the last request, not the result: it is true even if some buttons were missing or
    // not enabled.
    hooked_ = on;
}

void ClassGameOver::goMenu(rt::MouseEvent&) {
    ButtonsCkick::play();
    // The name is kept because the dispatch happens only after the extinction, in extinctionDone.
    currentEvent_ = MENU;
    action(movie, ACTION_EXTINCTION);
    addEventListener(EVENT_COMPLETED, this, &ClassGameOver::extinctionDone);
}

void ClassGameOver::extinctionDone(rt::Event&) {
    // The owner may drop the screen in answer to the event, so the object is held until the
    // handler ends.
    auto keep = shared_from_this();
    removeEventListener(EVENT_COMPLETED, this, &ClassGameOver::extinctionDone);
    dispatchEvent(rt::Event(currentEvent_));
}

void ClassGameOver::goSubmit(rt::MouseEvent&) {
    ButtonsCkick::play();
    WebLeaderboard::showBoard(ClassSetDataGame::totalScore);
}

void ClassGameOver::goMore(rt::MouseEvent&) {
    ButtonsCkick::play();
    ClassLinks::goToLinkMore();
}

void ClassGameOver::destroy() {
    ClassDamping::destroy();
    if (objectAchi) objectAchi->destroy();
    objectAchi.reset();
    // The screen may be destroyed during either stage, so both listeners are removed whichever one
    // is waiting.
    removeEventListener(EVENT_COMPLETED, this, &ClassGameOver::appearanceDone);
    removeEventListener(EVENT_COMPLETED, this, &ClassGameOver::extinctionDone);
    // Has to run before removeChildren below, since it finds the buttons by name among the movie's
    // children.
    wire(false);
    ControlSounds::stopAllSounds();
    if (movie) movie->removeChildren();
    ScreenArt::detach(movie);
    movie.reset();
    inputhigh.reset();
    menu_but.reset();
    but_logo.reset();
}
