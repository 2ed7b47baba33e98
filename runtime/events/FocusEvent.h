#pragma once
#include "runtime/events/Event.h"

namespace rt {

class DisplayObject;

// Sent by the stage when its keyboard focus moves: "focusOut" to the object that loses it, then
// "focusIn" to the object that gains it. Both bubble, so a control hears its own parts' focus.
// Moves to or from the stage itself (no object focused) send only the other half.
class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    FocusEvent(std::string type, DisplayObject* related = nullptr) : Event(std::move(type), true), relatedObject(related) {}

    // focusOut: the object gaining the focus; focusIn: the one that lost it (nullptr: the stage).
    DisplayObject* relatedObject = nullptr;
};

}  // namespace rt
