#pragma once
#include <cstdint>

#include "runtime/events/Event.h"

namespace rt {

// Key codes follow the common desktop numbering: letters 65-90 (upper case), digits 48-57,
// 8 Backspace, 9 Tab, 13 Enter, 16 Shift, 17 Control, 18 Alt, 27 Escape, 32 Space,
// 33/34 Page Up/Down, 35 End, 36 Home, 37-40 Left/Up/Right/Down, 45 Insert, 46 Delete, 112-123 F1-F12.
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, std::uint32_t keyCode = 0) : Event(std::move(type), true), keyCode(keyCode) {}

    std::uint32_t keyCode = 0;
    std::uint32_t charCode = 0;  // Unicode code point of the character, 0 when none
    bool altKey = false, ctrlKey = false, shiftKey = false;
};

}  // namespace rt
