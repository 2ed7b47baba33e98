#pragma once
// The screen flow: owns one screen at a time in the given container, listens for its exit events,
// tears it down and builds the next one. Every transition runs inside the old screen's own handler
// (its last fade frame or a click), so a left screen is released only on the next frame.
#include <memory>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

class ClassMainMenu;
class ClassSelector;
class ClassControlGame;
class ClassShowBadges;
class ClassGameOver;
class ClassCredits;
class ClassEditor;
namespace rt {
class MouseEvent;
}

class ClassControllStructureGame {
public:
    explicit ClassControllStructureGame(const std::shared_ptr<rt::DisplayObjectContainer>& container);
    ~ClassControllStructureGame();

    void init();
    void createMainMenu();
    void playLevel();
    // The program ends: the current screen (and the level it plays) is torn down at once, without
    // its fade, while the runtime and the physics world still stand.
    void closeScreen();

    // The current screens (at most one is set; tests and tools look at them).
    std::shared_ptr<ClassMainMenu> mainMenu;
    std::shared_ptr<ClassSelector> selectorLevels;
    std::shared_ptr<ClassControlGame> controlGame;
    std::shared_ptr<ClassShowBadges> badgesShow;
    std::shared_ptr<ClassGameOver> gameFinish;
    std::shared_ptr<ClassCredits> credits;
    std::shared_ptr<ClassEditor> createLevels;
    std::shared_ptr<rt::MovieClip> codeLevels;
    bool isAchiFromMenu = false;

private:
    void selectorGame();
    void goEditor();
    void creditsGame();
    void badgesGame();
    void goGameOver();

    void destroyMainMenu();
    void destroySelectorLevels();
    void destroyControlGame();
    void destroyCreateLevels();
    void destroyBadgesShow();
    void destroyCredits();
    void destroyGameFinish();

    void fromMainMenu(rt::Event& e);
    void fromCredits(rt::Event& e);
    void fromBadges(rt::Event& e);
    void fromSelector(rt::Event& e);
    void eventFromControlGame(rt::Event& e);
    void fromGameOver(rt::Event& e);
    void fromEditor(rt::Event& e);
    void closeCodeLevels(rt::MouseEvent& e);

    // Keeps a left screen alive until the next frame: it is still running its own handler.
    static void retire(std::shared_ptr<rt::DisplayObject> screen);

    rt::DisplayObjectContainer* mainSprite_;  // the owner of the controller outlives it
};
