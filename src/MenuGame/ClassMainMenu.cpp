/*
 * Starts the menu music, shows or hides buttons by the program's flags and sends each click down
 * one of two paths. Clicks that leave the menu go through extinction with an event name for the
 * owner; link and score clicks play the click sound and call out directly, without an extinction.
 * The sound toggles take the first path too, with their own kind as the event name. Links have to
 * be offered before wire, which skips buttons that are not enabled.
 */
#include "src/MenuGame/ClassMainMenu.h"

#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "src/MenuGame/ClassButtonSound.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/StructureGame/WebLeaderboard.h"
#include "src/shell/ButtonsCkick.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassLinks.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ControlSounds.h"

using ScreenArt::child;

ClassMainMenu::ClassMainMenu(bool, bool) : ClassBaseStructureGameElement("main_menu") {
    // Comes before playMusic, as it would otherwise silence the track just started.
    ControlSounds::stopAllSounds();
    ControlSounds::playMusic("musGame", ClassSetDataGame::volumeMusGame, 0);
    if (auto b = child(movie, "but_create")) b->setVisible(ClassFlags::isVisibleEdit);
    if (auto b = child(movie, "button_showGameLevels")) {
        b->setVisible(ClassFlags::isVisibleEdit);
        // Alpha 0 hides the button from the eye but leaves it clickable, which setVisible(false)
        // would not.
        b->setAlpha(0);
    }
    if (auto b = child(movie, "quoxel_menu")) b->setVisible(ClassFlags::isShowLogo);
    const bool more = ClassLinks::canOpen(ClassLinks::addressMore());
    ScreenArt::offerLink(child(movie, "but_more"), more);
    ScreenArt::offerLink(child(movie, "quoxel_menu"), more);
    ScreenArt::offerLink(child(movie, "but_site"), ClassLinks::canOpen(ClassLinks::addressAddWeb()));
    ScreenArt::offerLink(child(movie, "but_highscore"), WebLeaderboard::configured());

    buttonSound_ = std::make_shared<ClassButtonSound>();
    buttonSound_->setPosition({630, 439}, {670, 439}, 1);
    buttonSound_->addEventListener(buttonSound_->EVENT_PRESS, this, &ClassMainMenu::soundPressed);
    if (movie) {
        // addChild places the toggles last, above the cover. With 10 children after adding, they
        // move from index 9 to 8 and the cover becomes last again.
        movie->addChild(buttonSound_);
        // Directly beneath the fade-in cover, so the cover hides it too.
        movie->setChildIndex(buttonSound_.get(), movie->numChildren() - 2);
    }
    wire(true);
    if (auto t = child<rt::TextField>(movie, "version")) t->setText(ClassFlags::version);
}

// The same list serves hooking and unhooking, so a button added here is covered in both
// directions. Missing buttons are skipped.
void ClassMainMenu::wire(bool on) {
    auto link = [&](const char* name, void (ClassMainMenu::*m)(rt::MouseEvent&)) {
        auto b = child(movie, name);
        if (!b) return;
        if (!on) b->removeEventListener(rt::MouseEvent::CLICK, this, m);
        else if (ScreenArt::enabled(b)) b->addEventListener(rt::MouseEvent::CLICK, this, m);
    };
    link("but_play", &ClassMainMenu::goPlay);
    link("but_create", &ClassMainMenu::goCreate);
    link("but_credits", &ClassMainMenu::goCredits);
    link("but_badges", &ClassMainMenu::goBadges);
    link("button_showGameLevels", &ClassMainMenu::goCodeLevels);
    link("but_more", &ClassMainMenu::goMore);
    link("but_site", &ClassMainMenu::goSite);
    link("but_highscore", &ClassMainMenu::goHighscore);
    link("quoxel_menu", &ClassMainMenu::goSponsor);
}

// Adds the click sound for each handler that leaves through here, so those handlers do not play it
// themselves.
void ClassMainMenu::extinction(const std::string& eventName) {
    ButtonsCkick::play();
    ClassBaseStructureGameElement::extinction(eventName);
}

void ClassMainMenu::goPlay(rt::MouseEvent&) { extinction(pressPlay); }
void ClassMainMenu::goCreate(rt::MouseEvent&) { extinction(pressCreate); }
void ClassMainMenu::goCredits(rt::MouseEvent&) { extinction(pressCredits); }
void ClassMainMenu::goBadges(rt::MouseEvent&) { extinction(pressBadges); }

void ClassMainMenu::goCodeLevels(rt::MouseEvent&) {
    // Cleared before the call, so the flag is already off when the base's extinction runs.
    isShowDamping = false;
    extinction(showCodeLevels);
}

void ClassMainMenu::goMore(rt::MouseEvent&) {
    ButtonsCkick::play();
    ClassLinks::goToLinkMore();
}
void ClassMainMenu::goSite(rt::MouseEvent&) {
    ButtonsCkick::play();
    ClassLinks::goToLinkAddWeb();
}
void ClassMainMenu::goHighscore(rt::MouseEvent&) {
    ButtonsCkick::play();
    WebLeaderboard::showBoard();
}
void ClassMainMenu::goSponsor(rt::MouseEvent&) {
    ButtonsCkick::play();
    ClassLinks::goToLinkMore();
}

void ClassMainMenu::soundPressed(rt::Event&) {
    isShowDamping = false;
    // The pair fills EVENT_PressButton before it dispatches, so this is the new state: switching
    // the music off passes on "MUSIC_OFF".
    extinction(buttonSound_->EVENT_PressButton);
}

void ClassMainMenu::destroy() {
    ControlSounds::stopAllSounds();
    // Needs the buttons still in movie, so it runs before the base's destroy.
    wire(false);
    if (buttonSound_) {
        // The listener and the pair are taken off while buttonSound_ is still set, since the
        // event's name is read from that object.
        buttonSound_->removeEventListener(buttonSound_->EVENT_PRESS, this, &ClassMainMenu::soundPressed);
        ScreenArt::detach(buttonSound_);
        buttonSound_.reset();
    }
    ClassBaseStructureGameElement::destroy();
}
