#pragma once
// The editor's message box: the clip "message" of the editor dialog library with its text `mess` and
// four buttons, each of which dispatches its own event. The editor makes one at each start and never
// shows it: nothing selects a layout, sets the text or adds it to the display.
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace rt {
class MouseEvent;
}

class ClassMessage : public rt::Sprite {
public:
    static constexpr const char* PRESS_OK = "PRESS_OK";
    static constexpr const char* PRESS_NO = "PRESS_NO";
    static constexpr const char* PRESS_CLOSE = "PRESS_CLOSE";
    static constexpr const char* PRESS_CANCEL = "PRESS_CANCEL";
    // Button layouts: OK alone (moved to the middle), or OK with one other button.
    static constexpr const char* msOk = "msOk";
    static constexpr const char* msOkNo = "msOkNo";
    static constexpr const char* msOkClose = "msOkClose";
    static constexpr const char* msOkCancel = "msOkCancel";

    std::shared_ptr<rt::MovieClip> movieMessage;

    ClassMessage();
    void setLayout(const std::string& layout);
    // Takes the clip off its parent, when it has one.
    void hide();
    void destroy();

private:
    void hook(bool on);
    void pressOk(rt::MouseEvent& e);
    void pressNo(rt::MouseEvent& e);
    void pressClose(rt::MouseEvent& e);
    void pressCancel(rt::MouseEvent& e);
    void tell(const char* type);
};
