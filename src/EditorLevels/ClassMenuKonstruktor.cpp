#include "src/EditorLevels/ClassMenuKonstruktor.h"

#include "runtime/services/Settings.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ClassLinks.h"

ClassMenuKonstruktor::ClassMenuKonstruktor() : ClassMenu("konstruktor_menu") {}

bool ClassMenuKonstruktor::canShare() { return ClassLinks::canOpen(rt::Settings::levelLinkUrl()); }
bool ClassMenuKonstruktor::hasTutorial() { return ClassLinks::canOpen(rt::Settings::tutorialPage()); }
bool ClassMenuKonstruktor::hasSponsor() { return ClassLinks::canOpen(ClassLinks::addressMore()); }

// Replaces the base wiring: the bar has no pointer-over and pointer-out handlers of its own.
void ClassMenuKonstruktor::setListeners() {
    ScreenArt::offerLink(ScreenArt::child(movieMenu, "button_share"), canShare());
    ScreenArt::offerLink(ScreenArt::child(movieMenu, "button_tutorial"), hasTutorial());
    ScreenArt::offerLink(ScreenArt::child(movieMenu, "button_menu"), hasSponsor());
    wire(true);
}

// A button shown disabled is not hooked (the base's hookClick).
void ClassMenuKonstruktor::wire(bool on) {
    hookClick("button_test", &ClassMenu::goTest, on);
    hookClick("button_menu", &ClassMenu::goMenu, on);
    hookClick("button_selector", &ClassMenu::goSelector, on);
    // Two handlers in this order: "save", then "send".
    hookClick("button_save", &ClassMenu::goSave, on);
    hookClick("button_save", &ClassMenu::goSend, on);
    hookClick("button_share", &ClassMenu::goShare, on);
    hookClick("button_load", &ClassMenu::goLoad, on);
    hookClick("button_clear", &ClassMenu::goClear, on);
    hookClick("button_undo", &ClassMenu::goUndo, on);
    hookClick("button_tutorial", &ClassMenu::goTutorial, on);
    hookClick("button_import", &ClassMenu::goImport, on);
}

void ClassMenuKonstruktor::destroy() {
    if (movieMenu) wire(false);
    ClassMenu::destroy();
}
