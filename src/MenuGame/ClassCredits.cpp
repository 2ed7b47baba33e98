/*
 * Puts the credits art on the shared screen base and ties its buttons to the mail link, the
 * sponsor link and the way back to the menu. The links are offered before wire runs, because wire
 * hooks only buttons that count as enabled at that moment.
 */
#include "src/MenuGame/ClassCredits.h"

#include "runtime/events/MouseEvent.h"
#include "runtime/services/Settings.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ButtonsCkick.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassLinks.h"

using ScreenArt::child;

ClassCredits::ClassCredits() : ClassBaseStructureGameElement("credits") {
    ScreenArt::offerLink(child(movie, "myNelmo"), ClassLinks::canOpen(rt::Settings::creditsMailLink()));
    ScreenArt::offerLink(child(movie, "but_quoxel"), ClassLinks::canOpen(ClassLinks::addressMore()));
    wire(true);
    if (auto b = child(movie, "but_quoxel")) b->setVisible(ClassFlags::isShowLogo);
}

void ClassCredits::wire(bool on) {
    auto link = [&](const char* name, void (ClassCredits::*m)(rt::MouseEvent&)) {
        auto b = child(movie, name);
        if (!b) return;
        // Removal does not ask whether the button is enabled, so one disabled after hooking is
        // still unhooked.
        if (!on) b->removeEventListener(rt::MouseEvent::CLICK, this, m);
        else if (ScreenArt::enabled(b)) b->addEventListener(rt::MouseEvent::CLICK, this, m);
    };
    link("myNelmo", &ClassCredits::goMail);
    link("button_menu", &ClassCredits::goMenu);
    link("but_quoxel", &ClassCredits::goSponsor);
}

void ClassCredits::goMail(rt::MouseEvent&) {
    ButtonsCkick::play();
    ClassLinks::goToLink(rt::Settings::creditsMailLink());
}

void ClassCredits::goMenu(rt::MouseEvent&) {
    ButtonsCkick::play();
    extinction(MENU);
}

void ClassCredits::goSponsor(rt::MouseEvent&) {
    ButtonsCkick::play();
    ClassLinks::goToLinkMore();
}

void ClassCredits::destroy() {
    // Must come first: the buttons are looked up by name inside movie, whose children may not
    // outlast the teardown.
    wire(false);
    ClassBaseStructureGameElement::destroy();
    removeChildren();
}
