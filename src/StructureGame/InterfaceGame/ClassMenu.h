#pragma once
// The base of the menu bars: the bar's clip from the interface art, its level, nick and score texts,
// and button presses turned into one "EVENT_PRESS" (not bubbling) with the command in curEvent.
//
// Built in two phases: construct, then build(), which runs the subclass's wiring (setListeners) and
// its own steps; a virtual call from the constructor would not reach the subclass.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/geom/Point.h"

namespace rt {
class MouseEvent;
class TextField;
}

class ClassMenu : public rt::Sprite {
public:
    static constexpr const char* RESET = "reset";
    static constexpr const char* MENU = "menu";
    static constexpr const char* SELECTOR = "selector";
    static constexpr const char* TEST = "test";
    static constexpr const char* SEND = "send";
    static constexpr const char* SAVE = "save";
    static constexpr const char* SHARE = "share";
    static constexpr const char* LOAD = "load";
    static constexpr const char* CLEAR = "clear";
    static constexpr const char* NEXT = "next";
    static constexpr const char* EDITOR = "editor";
    static constexpr const char* UNDO = "undo";
    static constexpr const char* CREATE = "CREATE";
    static constexpr const char* IMPORT = "IMPORT";
    static constexpr const char* PLAY_QD3 = "PLAY_QD3";
    static constexpr const char* TUTORIAL = "TUTORIAL";
    static constexpr const char* ACHI = "ACHI";
    static constexpr const char* CTRL = "CTRL";
    static constexpr const char* START_EVENT = "EVENT_PRESS";

    std::shared_ptr<rt::MovieClip> movieMenu;
    std::shared_ptr<rt::TextField> scoresTextField, nameLevel, nickLevel;
    std::string curEvent;

    explicit ClassMenu(const std::string& linkageName);
    // The second construction phase.
    virtual void build();

    void setLevelScores(const std::string& text);
    void setLevelName(const std::string& text);
    void setNickName(const std::string& text);
    void setPositionNameLevel(const rt::Point& p);
    void showHideAllbuttons(bool on);
    void setFlashScores();
    virtual void destroy();

    // "0" put in front until the text has 4 characters.
    static std::string pad4(std::string text);

    // Command handlers (each sets curEvent and dispatches) and link handlers (no event).
    void goEditor(rt::MouseEvent& e);
    void goReset(rt::MouseEvent& e);
    void goSelector(rt::MouseEvent& e);
    void goTest(rt::MouseEvent& e);
    void goSave(rt::MouseEvent& e);
    void goSend(rt::MouseEvent& e);
    void goShare(rt::MouseEvent& e);
    void goLoad(rt::MouseEvent& e);
    void goClear(rt::MouseEvent& e);
    void goUndo(rt::MouseEvent& e);
    void goImport(rt::MouseEvent& e);
    void goTutorial(rt::MouseEvent& e);
    void goAchi(rt::MouseEvent& e);
    void goNext(rt::MouseEvent& e);
    void goCtrl(rt::MouseEvent& e);
    void goCreate(rt::MouseEvent& e);
    void goPlayQd3(rt::MouseEvent& e);
    void goMenu(rt::MouseEvent& e);
    void goSponsor(rt::MouseEvent& e);
    void goSolution(rt::MouseEvent& e);

protected:
    virtual void setListeners();
    void command(const char* value);
    void eventPressButton();
    void hookClick(const std::string& child, void (ClassMenu::*m)(rt::MouseEvent&), bool on);

private:
    void overMenu(rt::MouseEvent& e) {}
    void outMenu(rt::MouseEvent& e) {}
    void flashStep(rt::Event& e);
    std::uint32_t scoresColor_ = 0;
    int flashDir_ = 1;
};
