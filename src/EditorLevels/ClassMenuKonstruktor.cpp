#include "src/EditorLevels/ClassMenuKonstruktor.h"

#include "runtime/display/SimpleButton.h"
#include "runtime/services/Settings.h"
#include "src/StructureGame/ScreenArt.h"

namespace {
constexpr double kDisabledAlpha = 0.4;
}

ClassMenuKonstruktor::ClassMenuKonstruktor() : ClassMenu("konstruktor_menu") {}

bool ClassMenuKonstruktor::canShare() { return !rt::Settings::levelLinkUrl().empty(); }
bool ClassMenuKonstruktor::hasTutorial() { return !rt::Settings::tutorialPage().empty(); }
bool ClassMenuKonstruktor::hasSponsor() { return !rt::Settings::sponsorHomePage().empty(); }

// Replaces the base wiring: the bar has no pointer-over and pointer-out handlers of its own.
void ClassMenuKonstruktor::setListeners() {
    shareOn_ = canShare();
    tutorialOn_ = hasTutorial();
    sponsorOn_ = hasSponsor();
    showDisabled("button_share", !shareOn_);
    showDisabled("button_tutorial", !tutorialOn_);
    showDisabled("button_menu", !sponsorOn_);
    wire(true);
}

void ClassMenuKonstruktor::wire(bool on) {
    hookClick("button_test", &ClassMenu::goTest, on);
    hookClick("button_selector", &ClassMenu::goSelector, on);
    // Two handlers in this order: "save", then "send".
    hookClick("button_save", &ClassMenu::goSave, on);
    hookClick("button_save", &ClassMenu::goSend, on);
    hookClick("button_load", &ClassMenu::goLoad, on);
    hookClick("button_clear", &ClassMenu::goClear, on);
    hookClick("button_undo", &ClassMenu::goUndo, on);
    hookClick("button_import", &ClassMenu::goImport, on);
    if (shareOn_) hookClick("button_share", &ClassMenu::goShare, on);
    if (tutorialOn_) hookClick("button_tutorial", &ClassMenu::goTutorial, on);
    if (sponsorOn_) hookClick("button_menu", &ClassMenu::goMenu, on);
}

void ClassMenuKonstruktor::showDisabled(const char* name, bool disabled) {
    auto b = ScreenArt::child<rt::SimpleButton>(movieMenu, name);
    if (!b) return;
    b->setEnabled(!disabled);
    b->setAlpha(disabled ? kDisabledAlpha : 1);
}

void ClassMenuKonstruktor::destroy() {
    if (movieMenu) wire(false);
    ClassMenu::destroy();
}
