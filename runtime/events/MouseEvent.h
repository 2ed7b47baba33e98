#pragma once
#include "runtime/events/Event.h"

namespace rt {

class DisplayObject;

// Pointer events. All but ROLL_OVER and ROLL_OUT bubble from the target through its ancestors to the stage.
class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    // Sent to the stage when a press that began on the stage is released outside the window.
    static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";

    MouseEvent(std::string type, bool bubbles = true) : Event(std::move(type), bubbles) {}

    double stageX = 0, stageY = 0;  // pointer in stage coordinates
    double localX = 0, localY = 0;  // pointer in the coordinates of the current target (set per listener object)
    bool buttonDown = false;
    bool ctrlKey = false, altKey = false, shiftKey = false;
    int delta = 0;                            // wheel: about 3 per notch, positive away from the user
    DisplayObject* relatedObject = nullptr;  // over/out: the object the pointer came from or went to
};

}  // namespace rt
