/*
 * Runs one play screen from start() to destroy(). The level and the HUD each send a single event
 * type whose meaning is read from the sender's nameCurEvent, and this class answers its own owner
 * the same way. A win goes through completeLevel(), which records it and then either opens the
 * result panel or, when forced, moves straight on. Exits that fade go through close() and dispatch
 * from closeDone(); startEvent() dispatches at once.
 */
#include "src/StructureGame/ClassControlGame.h"

#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "src/Badges/ClassControllBadges.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/PlayLevels/rats/ClassPlayLevel.h"
#include "src/StructureGame/InterfaceGame/ClassInterfaceGame.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ClassStars.h"
#include "src/shell/NumberText.h"
#include "src/shell/kestrune.h"

// Must run on an object already owned by a shared_ptr, because the fade and the badge tracker are
// given sharedSelf(); it cannot move into the constructor.
void ClassControlGame::start() {
    spriteForPlashka = std::make_shared<rt::Sprite>();
    numLevel = int(ClassSetDataGame::tekLevel);
    objectLevel = std::make_shared<ClassPlayLevel>();
    objectLevel->build();
    // Drawing order from the back: level, plate layer, HUD.
    addChildAt(objectLevel, 0);
    addChild(spriteForPlashka);
    objectInterface = std::make_shared<ClassInterfaceGame>();
    addChild(objectInterface);
    objectInterface->setY(objectInterface->y() + kestrune::deltaY);
    objectInterface->init(numberText(numLevel), ClassSetDataGame::startScoreLevel, ClassSetDataGame::totalScore);
    objectInterface->addEventListener(ClassInterfaceGame::INTERFACE_EVENT, this, &ClassControlGame::eventFromInterface);
    objectInterface->addEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassControlGame::overInterface);
    objectInterface->addEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassControlGame::outInterface);
    if (objectLevel) objectLevel->addEventListener(ClassBaseLevel::EVENT_LEVEL, this, &ClassControlGame::eventFromLevel);
    // Pointer input passes through this fade-in: the player can aim and use the bar at once.
    action(std::static_pointer_cast<rt::DisplayObjectContainer>(sharedSelf()), ACTION_APPEARANCE, 0.07, false);
    objectAchi = std::make_shared<ClassControllBadges>(std::static_pointer_cast<rt::DisplayObjectContainer>(sharedSelf()));
    // The level's listener is attached only after build(), so a stop raised while building goes
    // unheard and has to be looked up here.
    if (!objectLevel->stopReason.empty()) showStop();
}

// A level that cannot be played says why, and its OK leads back where the player came from.
void ClassControlGame::showStop() {
    // Both start() and a LEVEL_STOP event can ask for the window; the second request is ignored.
    if (stopWindow_) return;
    auto window = ScreenArt::interfaceClip("codeLevels");
    // Without the window there is no OK to press, so the screen leaves by itself: level 0 to the
    // editor, others to the selector.
    if (!window) {
        close(numLevel == 0 ? EDITOR : SELECTOR);
        return;
    }
    if (auto text = ScreenArt::child<rt::TextField>(window, "textCode"))
        text->setText("This level cannot be played: " + objectLevel->stopReason + ".");
    if (auto ok = ScreenArt::child(window, "but_ok")) ok->addEventListener(rt::MouseEvent::CLICK, this, &ClassControlGame::stopAccepted);
    addChild(window);
    stopWindow_ = window;
}

void ClassControlGame::stopAccepted(rt::MouseEvent&) {
    // The window stays up during the fade-out, so its button is disconnected first; a second click
    // would start a second close().
    if (stopWindow_)
        if (auto ok = ScreenArt::child(stopWindow_, "but_ok")) ok->removeEventListener(rt::MouseEvent::CLICK, this, &ClassControlGame::stopAccepted);
    close(numLevel == 0 ? EDITOR : SELECTOR);
}

void ClassControlGame::overInterface(rt::MouseEvent&) {
    if (objectLevel) objectLevel->mouseOverMenu();
}
void ClassControlGame::outInterface(rt::MouseEvent&) {
    if (objectLevel) objectLevel->mouseOutMenu();
}

void ClassControlGame::eventFromLevel(rt::Event&) {
    if (!objectLevel) return;
    const std::string reason = objectLevel->nameCurEvent;
    if (reason == ClassBaseLevel::LEVEL_WIN) {
        completeLevel();
    } else if (reason == ClassBaseLevel::LEVEL_NEXT) {
        // Tells completeLevel() to skip the result panel. It needs no reset, since each branch it
        // leads to closes this screen.
        isForciblyNext = true;
        completeLevel();
    } else if (reason == ClassBaseLevel::LEVEL_LOSE) {
        objectInterface->showLevelLose(objectLevel->isTimeOver, numLevel);
    } else if (reason == ClassBaseLevel::LEVEL_RESET) {
        close(RESET);
    } else if (reason == ClassBaseLevel::LEVEL_CHANGESCORE) {
        objectInterface->showScore(int(objectLevel->getScores()));
    } else if (reason == ClassBaseLevel::LEVEL_STOP) {
        showStop();
    } else if (reason == ClassBaseLevel::CLICK) {
        objectInterface->hideButtonsInGameMenu();
    }
}

void ClassControlGame::eventFromInterface(rt::Event&) {
    const std::string c = objectInterface->nameCurEvent;
    if (c == ClassInterfaceGame::MENU) close(MENU);
    else if (c == ClassInterfaceGame::RESET) close(RESET);
    else if (c == ClassInterfaceGame::SELECTOR) close(SELECTOR);
    else if (c == ClassInterfaceGame::NEXT_LEVEL) nextLevelRule();
    else if (c == ClassInterfaceGame::EDITOR) {
        // Saved before leaving, while the level still exists.
        if (objectLevel) objectLevel->saveXMLStrLevel();
        close(EDITOR);
    } else if (c == ClassInterfaceGame::ACHI) startEvent(ACHI);
    else if (c == ClassInterfaceGame::TUTORIAL) startEvent(TUTORIAL);
    else if (c == ClassInterfaceGame::STOP_SCREEN) {
        if (objectLevel) objectLevel->screenScoreStop();
    }
}

// Picks the screen after a finished level. GAMEOVER comes first and only while the game is not yet
// marked finished. With 30 levels, level 30 then leads to the selector, while level 12 saves 13
// and leaves with NEXT.
void ClassControlGame::nextLevelRule() {
    if (ClassSetDataGame::testAllLevelCompleted() && !ClassSetDataGame::isGameFinish) {
        ClassSetDataGame::setGameFinish();
        close(GAMEOVER);
    } else if (numLevel == int(ClassSetDataGame::kolVoLevels)) {
        close(SELECTOR);
    } else {
        // The owner treats NEXT and RESET alike, so the number saved here is what moves play on to
        // another level.
        ClassSetDataGame::saveNumLastLevel(numLevel + 1);
        close(NEXT);
    }
}

void ClassControlGame::completeLevel() {
    scoreLevel = int(objectLevel->getScores());
    // The old score and total must be read before setLevelScoresAndTotal() stores the new ones, or
    // the panel and the record check would compare the result with itself.
    oldScoreLevel = ClassSetDataGame::getLevelScore(numLevel);
    oldScoreTotal = ClassSetDataGame::totalScore;
    ClassSetDataGame::setLevelScoresAndTotal(numLevel, scoreLevel);
    scoreTotal = int(ClassSetDataGame::totalScore);
    int now = 0, before = 0;
    // Level 0, the editor's working level, earns no stars and keeps both counts at 0.
    if (numLevel > 0) {
        now = ClassStars::getStarsTakeNow(numLevel, scoreLevel);
        before = ClassStars::getCountStarsTakenLater(numLevel);
        // A worse replay does not lower the saved stars: 2 now against 3 before saves nothing.
        if (now > before) ClassStars::saveCountStars(numLevel, now);
    }
    // A first score is no record: 0 then 1500 shows nothing, 1200 then 1500 does.
    if (oldScoreLevel > 0 && scoreLevel > oldScoreLevel) objectInterface->showRecord();
    if (isForciblyNext) {
        if (ClassSetDataGame::testAllLevelCompleted() && !ClassSetDataGame::isGameFinish) {
            ClassSetDataGame::setGameFinish();
            close(GAMEOVER);
            return;
        }
        // Here the number is raised before the test: with 30 levels, level 30 becomes 31 and leads
        // to the selector, level 12 becomes 13 and is saved.
        numLevel += 1;
        if (numLevel > int(ClassSetDataGame::kolVoLevels)) {
            close(SELECTOR);
        } else {
            ClassSetDataGame::saveNumLastLevel(numLevel);
            close(NEXT);
        }
        return;
    }
    objectInterface->showLevelComplete(false, numLevel, scoreLevel, oldScoreLevel, int(oldScoreTotal), scoreTotal, before);
    objectLevel->setCountStars(now);
}

void ClassControlGame::close(const char* destination) {
    auto keep = shared_from_this();
    nameCurEvent = destination;
    // Cuts off the level and the HUD so that neither can pick another destination during the fade.
    // It also removes closeDone(), so that listener has to be added after this call.
    destroyEventListeners();
    action(std::static_pointer_cast<rt::DisplayObjectContainer>(sharedSelf()), ACTION_EXTINCTION);
    addEventListener(EVENT_COMPLETED, this, &ClassControlGame::closeDone);
}

void ClassControlGame::closeDone(rt::Event&) {
    // The owner drops its reference to this screen while handling the event; keep holds it until
    // the dispatch is over.
    auto keep = shared_from_this();
    removeEventListener(EVENT_COMPLETED, this, &ClassControlGame::closeDone);
    dispatchEvent(rt::Event(CONTROLGAME_EVENT));
}

// Leaves without a fade and with the listeners still attached.
void ClassControlGame::startEvent(const char* destination) {
    auto keep = shared_from_this();
    nameCurEvent = destination;
    dispatchEvent(rt::Event(CONTROLGAME_EVENT));
}

// Called by close() and again by destroy(), so it has to tolerate listeners that are already gone.
void ClassControlGame::destroyEventListeners() {
    if (objectInterface) {
        objectInterface->removeEventListener(ClassInterfaceGame::INTERFACE_EVENT, this, &ClassControlGame::eventFromInterface);
        objectInterface->removeEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassControlGame::overInterface);
        objectInterface->removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassControlGame::outInterface);
    }
    if (objectLevel) objectLevel->removeEventListener(ClassBaseLevel::EVENT_LEVEL, this, &ClassControlGame::eventFromLevel);
    removeEventListener(EVENT_COMPLETED, this, &ClassControlGame::closeDone);
}

void ClassControlGame::destroy() {
    ClassDamping::destroy();
    if (stopWindow_) {
        if (auto ok = ScreenArt::child(stopWindow_, "but_ok")) ok->removeEventListener(rt::MouseEvent::CLICK, this, &ClassControlGame::stopAccepted);
        ScreenArt::detach(stopWindow_);
        stopWindow_.reset();
    }
    // The plate layer and badge tracker are static, so an old screen must be destroyed before the
    // next one starts; otherwise this would clear the new screen's pair.
    ScreenArt::detach(spriteForPlashka);
    spriteForPlashka.reset();
    if (objectAchi) objectAchi->destroy();
    objectAchi.reset();
    // Needs the level and HUD pointers, so it comes before they are reset.
    destroyEventListeners();
    if (objectInterface) {
        objectInterface->destroy();
        ScreenArt::detach(objectInterface);
    }
    objectInterface.reset();
    if (objectLevel) {
        objectLevel->destroy();
        ScreenArt::detach(objectLevel);
    }
    objectLevel.reset();
    // The fade cover may still lie on the screen if it was closed mid-fade.
    ScreenArt::detach(movieDumping);
}
