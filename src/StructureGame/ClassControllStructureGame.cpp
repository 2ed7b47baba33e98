/*
 * Switches the game between its screens: menu, selector, play, editor, credits, badges and the
 * final screen. Each has a builder that creates it, shows it and listens to it, and a leaver that
 * undoes this. The handlers read what they need from the event or the screen, call the leaver,
 * then build the next screen. Level choice travels through ClassSetDataGame, which playLevel() and
 * the play screen read. Screens are usually left from inside their own events, so leavers pass the
 * last reference to retire() instead of freeing it on the spot.
 */
#include "src/StructureGame/ClassControllStructureGame.h"

#include "runtime/core/MainQueue.h"
#include "runtime/core/Profile.h"
#include "runtime/core/Trace.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "src/Badges/ClassShowBadges.h"
#include "src/EditorLevels/ClassEditor.h"
#include "src/MenuGame/ClassCredits.h"
#include "src/MenuGame/ClassGameOver.h"
#include "src/MenuGame/ClassMainMenu.h"
#include "src/MenuGame/ClassSelector.h"
#include "src/StructureGame/ClassControlGame.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassSetDataGame.h"

// Only the raw pointer is taken, so the caller must keep the container alive as long as this
// object uses it.
ClassControllStructureGame::ClassControllStructureGame(const std::shared_ptr<rt::DisplayObjectContainer>& container)
    : mainSprite_(container.get()) {}

ClassControllStructureGame::~ClassControllStructureGame() = default;

// Delays the release of a screen: the empty task owns the reference and drops it when the main
// queue has run it. Freed at once, a screen could vanish while its own event dispatch is still on
// the call stack. Null posts nothing.
void ClassControllStructureGame::retire(std::shared_ptr<rt::DisplayObject> screen) {
    if (screen) rt::MainQueue::post([screen = std::move(screen)] {});
}

// With isStartFirstLevel set, play begins at once on the level in tekLevel, without the menu.
void ClassControllStructureGame::init() {
    if (ClassFlags::isStartFirstLevel) playLevel();
    else createMainMenu();
}

// --- builders

void ClassControllStructureGame::createMainMenu() {
    rt::Profile::mark("main menu");
    mainMenu = std::make_shared<ClassMainMenu>(ClassSetDataGame::isMusic, ClassSetDataGame::isSound);
    mainSprite_->addChild(mainMenu);
    // This list must match the one in destroyMainMenu(), or a listener would stay attached to a
    // menu that has been left.
    for (const char* e : {ClassMainMenu::pressPlay, ClassMainMenu::pressCreate, ClassMainMenu::pressCredits,
                          ClassMainMenu::pressBadges, ClassMainMenu::showCodeLevels})
        mainMenu->addEventListener(e, this, &ClassControllStructureGame::fromMainMenu);
}

void ClassControllStructureGame::selectorGame() {
    rt::Profile::mark("level select");
    // The scores are handed over at construction, so a change in them is shown by building a new
    // selector.
    selectorLevels = std::make_shared<ClassSelector>(ClassSetDataGame::massivScores);
    mainSprite_->addChild(selectorLevels);
    for (const char* e : {ClassSelector::MENU, ClassSelector::LEVEL, ClassSelector::CLEAR})
        selectorLevels->addEventListener(e, this, &ClassControllStructureGame::fromSelector);
}

void ClassControllStructureGame::playLevel() {
    rt::Profile::mark("level " + std::to_string(int(ClassSetDataGame::tekLevel)));
    controlGame = std::make_shared<ClassControlGame>();
    mainSprite_->addChild(controlGame);
    // The screen is on the display before start() builds its level, and is listened to only
    // afterwards, so an event dispatched inside start() would not reach this class.
    controlGame->start();
    controlGame->addEventListener(ClassControlGame::CONTROLGAME_EVENT, this,
                                  &ClassControllStructureGame::eventFromControlGame);
}

void ClassControllStructureGame::goEditor() {
    createLevels = std::make_shared<ClassEditor>();
    // The editor is prepared and connected before it is put on the display.
    createLevels->startCreate();
    for (const char* e : {ClassEditor::MENU, ClassEditor::TEST, ClassEditor::SELECTOR})
        createLevels->addEventListener(e, this, &ClassControllStructureGame::fromEditor);
    mainSprite_->addChild(createLevels);
}

void ClassControllStructureGame::creditsGame() {
    credits = std::make_shared<ClassCredits>();
    mainSprite_->addChild(credits);
    credits->addEventListener(ClassCredits::MENU, this, &ClassControllStructureGame::fromCredits);
}

void ClassControllStructureGame::badgesGame() {
    std::vector<std::optional<BadgeRecord>> records;
    // Badge numbers start at 1 and indexes at 0: badge 1 goes to records[0], badge 5 to
    // records[4].
    for (int i = 1; i <= int(ClassSetDataGame::kolVoBadges); ++i) records.push_back(ClassSetDataGame::loadDataBadge(i));
    badgesShow = std::make_shared<ClassShowBadges>(records);
    mainSprite_->addChild(badgesShow);
    badgesShow->addEventListener(ClassShowBadges::MENU, this, &ClassControllStructureGame::fromBadges);
    badgesShow->addEventListener(ClassShowBadges::LEVEL, this, &ClassControllStructureGame::fromBadges);
}

void ClassControllStructureGame::goGameOver() {
    gameFinish = ClassGameOver::create();
    gameFinish->addEventListener(ClassGameOver::MENU, this, &ClassControllStructureGame::fromGameOver);
    mainSprite_->addChild(gameFinish);
}

// --- leavers

void ClassControllStructureGame::destroyMainMenu() {
    // A leaver called without its screen does nothing, which lets closeScreen() call them all in
    // turn.
    if (!mainMenu) return;
    for (const char* e : {ClassMainMenu::pressPlay, ClassMainMenu::pressCreate, ClassMainMenu::pressCredits,
                          ClassMainMenu::pressBadges, ClassMainMenu::showCodeLevels})
        mainMenu->removeEventListener(e, this, &ClassControllStructureGame::fromMainMenu);
    mainMenu->destroy();
    mainSprite_->removeChild(mainMenu.get());
    // destroy() and removeChild() need the pointer, so it is given away last. The empty member
    // then marks the screen as closed for the guards.
    retire(std::move(mainMenu));
    mainMenu.reset();
}

void ClassControllStructureGame::destroySelectorLevels() {
    if (!selectorLevels) return;
    for (const char* e : {ClassSelector::MENU, ClassSelector::LEVEL, ClassSelector::CLEAR})
        selectorLevels->removeEventListener(e, this, &ClassControllStructureGame::fromSelector);
    selectorLevels->destroy();
    mainSprite_->removeChild(selectorLevels.get());
    retire(std::move(selectorLevels));
    selectorLevels.reset();
}

void ClassControllStructureGame::destroyControlGame() {
    if (!controlGame) return;
    controlGame->removeEventListener(ClassControlGame::CONTROLGAME_EVENT, this,
                                     &ClassControllStructureGame::eventFromControlGame);
    // Also clears the static plate layer and badge tracker, so it has to run before playLevel()
    // creates another play screen.
    controlGame->destroy();
    mainSprite_->removeChild(controlGame.get());
    retire(std::move(controlGame));
    controlGame.reset();
}

void ClassControllStructureGame::destroyCreateLevels() {
    if (!createLevels) return;
    for (const char* e : {ClassEditor::MENU, ClassEditor::TEST, ClassEditor::SELECTOR})
        createLevels->removeEventListener(e, this, &ClassControllStructureGame::fromEditor);
    createLevels->destroy();
    mainSprite_->removeChild(createLevels.get());
    retire(std::move(createLevels));
    createLevels.reset();
}

void ClassControllStructureGame::destroyBadgesShow() {
    if (!badgesShow) return;
    badgesShow->removeEventListener(ClassShowBadges::MENU, this, &ClassControllStructureGame::fromBadges);
    badgesShow->removeEventListener(ClassShowBadges::LEVEL, this, &ClassControllStructureGame::fromBadges);
    badgesShow->destroy();
    mainSprite_->removeChild(badgesShow.get());
    retire(std::move(badgesShow));
    badgesShow.reset();
}

// Closes whatever is open and builds nothing, leaving the container without a screen until a
// builder is called.
void ClassControllStructureGame::closeScreen() {
    destroyMainMenu();
    destroySelectorLevels();
    destroyControlGame();
    destroyCreateLevels();
    destroyBadgesShow();
    destroyCredits();
    destroyGameFinish();
    if (codeLevels) {
        // closeCodeLevels() is a click handler but does not read its event, so an empty click will
        // do.
        rt::MouseEvent none(rt::MouseEvent::CLICK);
        closeCodeLevels(none);
    }
}

void ClassControllStructureGame::destroyCredits() {
    if (!credits) return;
    credits->removeEventListener(ClassCredits::MENU, this, &ClassControllStructureGame::fromCredits);
    credits->destroy();
    mainSprite_->removeChild(credits.get());
    retire(std::move(credits));
    credits.reset();
}

void ClassControllStructureGame::destroyGameFinish() {
    if (!gameFinish) return;
    gameFinish->removeEventListener(ClassGameOver::MENU, this, &ClassControllStructureGame::fromGameOver);
    // The congratulation screen alone leaves the display before its destroy.
    mainSprite_->removeChild(gameFinish.get());
    gameFinish->destroy();
    retire(std::move(gameFinish));
    gameFinish.reset();
}

// --- transitions

void ClassControllStructureGame::fromMainMenu(rt::Event& e) {
    // Copied so that it can still be compared after the menu has been torn down.
    const std::string type = e.type();
    // The code window lies over the menu, which stays open and connected; hence the return before
    // destroyMainMenu().
    if (type == ClassMainMenu::showCodeLevels) {
        auto window = ScreenArt::interfaceClip("codeLevels");
        if (!window) return;
        mainSprite_->addChild(window);
        if (auto t = ScreenArt::child<rt::TextField>(window, "textCode")) t->setText(ClassSetDataGame::getCodeGameLevels());
        if (auto ok = ScreenArt::child(window, "but_ok"))
            ok->addEventListener(rt::MouseEvent::CLICK, this, &ClassControllStructureGame::closeCodeLevels);
        codeLevels = window;
        return;
    }
    destroyMainMenu();
    if (type == ClassMainMenu::pressPlay) selectorGame();
    else if (type == ClassMainMenu::pressCreate) goEditor();
    else if (type == ClassMainMenu::pressCredits) creditsGame();
    else if (type == ClassMainMenu::pressBadges) {
        // Remembered so that fromBadges() returns to the menu and not to a level.
        isAchiFromMenu = true;
        badgesGame();
    }
}

void ClassControllStructureGame::closeCodeLevels(rt::MouseEvent&) {
    if (!codeLevels) return;
    // The member is emptied first, so a repeated call stops at the guard above.
    auto window = std::move(codeLevels);
    codeLevels.reset();
    if (auto ok = ScreenArt::child(window, "but_ok")) {
        ok->removeEventListener(rt::MouseEvent::CLICK, this, &ClassControllStructureGame::closeCodeLevels);
        window->removeChild(ok.get());
        // The click being handled comes from this button, so it is retired like a screen and not
        // freed here.
        retire(ok);
    }
    mainSprite_->removeChild(window.get());
    retire(window);
}

void ClassControllStructureGame::fromCredits(rt::Event&) {
    if (!credits) return;
    destroyCredits();
    createMainMenu();
}

void ClassControllStructureGame::fromBadges(rt::Event& e) {
    const std::string type = e.type();
    if (type == ClassShowBadges::LEVEL) {
        // The chosen level has to be read while the badge screen still exists; without a screen
        // the number is 0.
        ClassSetDataGame::saveNumLastLevel(badgesShow ? badgesShow->getNumLevel() : 0);
        destroyBadgesShow();
        playLevel();
        return;
    }
    destroyBadgesShow();
    // The play screen was destroyed when the badges were opened from it, so this starts the level
    // afresh and does not resume it.
    if (isAchiFromMenu) createMainMenu();
    else playLevel();
}

void ClassControllStructureGame::fromSelector(rt::Event& e) {
    const std::string type = e.type();
    if (type == ClassSelector::MENU) {
        destroySelectorLevels();
        createMainMenu();
    } else if (type == ClassSelector::LEVEL) {
        // Read and saved before the selector is destroyed, because playLevel() takes its level
        // from ClassSetDataGame.
        ClassSetDataGame::saveNumLastLevel(selectorLevels->getSelectLevel());
        destroySelectorLevels();
        playLevel();
    } else if (type == ClassSelector::CLEAR) {
        // The order matters: old data is cleared, the first-time badge data is written, and only
        // then is a selector built from the emptied scores.
        ClassSetDataGame::clearDataGame();
        ClassSetDataGame::SaveAllAchivenetsInFirstTimeGame();
        destroySelectorLevels();
        selectorGame();
    }
}

void ClassControllStructureGame::eventFromControlGame(rt::Event&) {
    if (!controlGame) return;
    // Copied because destroyControlGame() empties controlGame before the next screen is built.
    const std::string d = controlGame->nameCurEvent;
    if (d == ClassControlGame::GAMEOVER) {
        destroyControlGame();
        goGameOver();
    } else if (d == ClassControlGame::EDITOR || d == ClassControlGame::CREATE) {
        destroyControlGame();
        goEditor();
    } else if (d == ClassControlGame::SELECTOR) {
        destroyControlGame();
        selectorGame();
    } else if (d == ClassControlGame::MENU) {
        destroyControlGame();
        // As in the other branches, the old screen is gone before the new one is added, so the two
        // never share the container.
        createMainMenu();
    } else if (d == ClassControlGame::RESET || d == ClassControlGame::NEXT) {
        // Replay and next level take the same path; for NEXT the play screen has already saved the
        // new level number.
        destroyControlGame();
        playLevel();
    } else if (d == ClassControlGame::ACHI) {
        destroyControlGame();
        // Cleared each time, since an earlier visit from the menu may have left it true.
        isAchiFromMenu = false;
        badgesGame();
    }
}

void ClassControllStructureGame::fromEditor(rt::Event& e) {
    if (!createLevels) return;
    // Read before the editor is destroyed, since the choice of the next screen below depends on
    // it.
    const std::string type = e.type();
    destroyCreateLevels();
    if (type == ClassEditor::MENU) {
        createMainMenu();
    } else if (type == ClassEditor::SELECTOR) {
        selectorGame();
    } else if (type == ClassEditor::TEST) {
        // The editor's working level, slot 0, in memory only.
        ClassSetDataGame::tekLevel = 0;
        playLevel();
    }
}

void ClassControllStructureGame::fromGameOver(rt::Event&) {
    // An event that arrives after the screen has been left is ignored, so a second menu is not
    // built over the first.
    if (!gameFinish) return;
    destroyGameFinish();
    createMainMenu();
}
