/*
 * Builds the play screen's interface parts, passes scores and results down to them, and turns
 * their commands into its own. A part stores its command in curEvent and dispatches; fromMenu or
 * fromPanel translates it, and startEvent stores the result in nameCurEvent before dispatching
 * INTERFACE_EVENT. init must run first: until then, and after destroy, the parts are null and the
 * show methods do nothing.
 */
#include "src/StructureGame/InterfaceGame/ClassInterfaceGame.h"

#include "src/MenuGame/ClassButtonSound.h"
#include "src/StructureGame/InterfaceGame/ClassLevelCompleteScreen.h"
#include "src/StructureGame/InterfaceGame/ClassLevelMessage.h"
#include "src/StructureGame/InterfaceGame/ClassMenuGame.h"
#include "src/StructureGame/InterfaceGame/ClassNewRecord.h"
#include "src/shell/NumberText.h"

void ClassInterfaceGame::init(const std::string& levelText, int levelScore, double total) {
    objectLevelMessage = std::make_shared<ClassLevelMessage>();
    objectRecord = std::make_shared<ClassNewRecord>();
    objectGameMenu = std::make_shared<ClassMenuGame>();
    objectGameMenu->build();
    objectLevelCompleteScreen = std::make_shared<ClassLevelCompleteScreen>();
    objectButtonSound = std::make_shared<ClassButtonSound>();

    // The order of adding is the drawing order: the message strip lies lowest, then the record
    // banner, then the result panel, with the game bar on top of them.
    addChild(objectLevelMessage);
    objectRecord->setX(350);
    objectRecord->setY(230);
    addChild(objectRecord);
    addChild(objectLevelCompleteScreen);
    objectLevelCompleteScreen->addEventListener(ClassLevelCompleteScreen::EVENT, this, &ClassInterfaceGame::fromPanel);
    objectGameMenu->setTotalScores(numberText(total));
    objectGameMenu->setLevelScores(numberText(levelScore));
    objectGameMenu->setLevelName(levelText);
    addChild(objectGameMenu);
    objectGameMenu->addEventListener(ClassMenu::START_EVENT, this, &ClassInterfaceGame::fromMenu);
    objectButtonSound->setPosition({430, -21}, {470, -21}, 1);
    objectButtonSound->setVisible(true);
    objectGameMenu->objedButtons(objectButtonSound);
}

void ClassInterfaceGame::startEvent(const char* command) {
    // A listener may drop this object while it handles the command, so it is kept alive until the
    // dispatch returns.
    auto keep = shared_from_this();
    nameCurEvent = command;
    dispatchEvent(rt::Event(INTERFACE_EVENT));
}

void ClassInterfaceGame::fromMenu(rt::Event&) {
    if (!objectGameMenu) return;
    // This reference points into the menu, which a listener may release during startEvent. The
    // else-if chain matters: after a match c is not read again.
    const std::string& c = objectGameMenu->curEvent;
    if (c == ClassMenu::MENU) startEvent(MENU);
    else if (c == ClassMenu::RESET) startEvent(RESET);
    else if (c == ClassMenu::SELECTOR) startEvent(SELECTOR);
    else if (c == ClassMenu::NEXT) startEvent(NEXT_LEVEL);
    else if (c == ClassMenu::EDITOR) startEvent(EDITOR);
    else if (c == ClassMenu::TUTORIAL) startEvent(TUTORIAL);
    else if (c == ClassMenu::ACHI) startEvent(ACHI);
}

void ClassInterfaceGame::fromPanel(rt::Event&) {
    if (!objectLevelCompleteScreen) return;
    const std::string& c = objectLevelCompleteScreen->curEvent;
    if (c == ClassLevelCompleteScreen::RESET) startEvent(RESET);
    else if (c == ClassLevelCompleteScreen::NEXT) startEvent(NEXT_LEVEL);
    else if (c == ClassActions::STOP_MOVE) startEvent(STOP_SCREEN);
}

void ClassInterfaceGame::showScore(int score) {
    if (objectGameMenu) objectGameMenu->setLevelScores(numberText(score));
}

void ClassInterfaceGame::showRecord() {
    if (objectRecord) objectRecord->start(40);
}

void ClassInterfaceGame::showLevelComplete(bool lose, int level, int score, int oldBest, int oldTotal, int newTotal,
                                           int starsBefore) {
    if (!objectLevelCompleteScreen) return;
    // The order is fixed: startComplete creates the clip and finds the text fields that setData
    // fills and the buttons that setLevelLose switches. With slide false the panel waits, then
    // appears at the end point (332, 230), and the start point is only where it stands hidden.
    objectLevelCompleteScreen->startComplete(50, false, {-500, -225}, {332, 230});
    objectLevelCompleteScreen->setData(level, score, oldBest, oldTotal, newTotal, starsBefore);
    if (lose) objectLevelCompleteScreen->setLevelLose();
}

void ClassInterfaceGame::showLevelLose(bool timeOver, int level) {
    if (objectLevelCompleteScreen) objectLevelCompleteScreen->startLoseOnly(timeOver, level);
}

void ClassInterfaceGame::hideButtonsInGameMenu() {
    if (objectGameMenu) objectGameMenu->hideButtons();
}

std::vector<std::string> ClassInterfaceGame::getScoreTable() const {
    // Without a menu, before init or after destroy, the table is empty.
    return objectGameMenu ? objectGameMenu->getScoreTable() : std::vector<std::string>{};
}

void ClassInterfaceGame::putLogo(const std::shared_ptr<rt::DisplayObjectContainer>& container) {
    if (objectGameMenu) objectGameMenu->putLogo(container);
}

void ClassInterfaceGame::destroy() {
    // Listeners go first so that no command arrives during teardown. Then the parts leave the
    // display list, are destroyed and are released; a second call finds null pointers and skips
    // them.
    if (objectGameMenu) objectGameMenu->removeEventListener(ClassMenu::START_EVENT, this, &ClassInterfaceGame::fromMenu);
    if (objectLevelCompleteScreen)
        objectLevelCompleteScreen->removeEventListener(ClassLevelCompleteScreen::EVENT, this, &ClassInterfaceGame::fromPanel);
    removeChildren();
    if (objectLevelMessage) objectLevelMessage->destroy();
    if (objectRecord) objectRecord->destroy();
    if (objectGameMenu) objectGameMenu->destroy();
    if (objectLevelCompleteScreen) objectLevelCompleteScreen->destroy();
    if (objectButtonSound) objectButtonSound->destroy();
    objectLevelMessage.reset();
    objectRecord.reset();
    objectGameMenu.reset();
    objectLevelCompleteScreen.reset();
    objectButtonSound.reset();
}
