#pragma once
// The HUD of the play screen: the game bar with the sound pair in its tray, the result panel, the
// new-record banner and the message strip. Bar and panel commands become one "INTERFACE_EVENT"
// with the command in nameCurEvent.
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

class ClassLevelMessage;
class ClassNewRecord;
class ClassMenuGame;
class ClassLevelCompleteScreen;
class ClassButtonSound;

class ClassInterfaceGame : public rt::Sprite {
public:
    static constexpr const char* INTERFACE_EVENT = "INTERFACE_EVENT";
    static constexpr const char* MENU = "MENU";
    static constexpr const char* RESET = "RESET";
    static constexpr const char* SELECTOR = "SELECTOR";
    static constexpr const char* NEXT_LEVEL = "NEXT_LEVEL";
    static constexpr const char* EDITOR = "EDITOR";
    static constexpr const char* TUTORIAL = "TUTORIAL";
    static constexpr const char* ACHI = "ACHI";
    static constexpr const char* STOP_SCREEN = "STOP_SCREEN";

    std::string nameCurEvent;
    std::shared_ptr<ClassLevelMessage> objectLevelMessage;
    std::shared_ptr<ClassNewRecord> objectRecord;
    std::shared_ptr<ClassMenuGame> objectGameMenu;
    std::shared_ptr<ClassLevelCompleteScreen> objectLevelCompleteScreen;
    std::shared_ptr<ClassButtonSound> objectButtonSound;

    void init(const std::string& levelText, int levelScore, double total);
    void showScore(int score);
    void showRecord();
    void showLevelComplete(bool lose, int level, int score, int oldBest, int oldTotal, int newTotal, int starsBefore);
    void showLevelLose(bool timeOver, int level);
    void hideButtonsInGameMenu();
    std::vector<std::string> getScoreTable() const;
    void putLogo(const std::shared_ptr<rt::DisplayObjectContainer>& container);
    void destroy();

private:
    void fromMenu(rt::Event& e);
    void fromPanel(rt::Event& e);
    void startEvent(const char* command);
};
