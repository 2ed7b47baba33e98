#pragma once
// Pressed state of the keys the game polls once per frame (desktop key codes). It listens to the
// stage's key presses and releases; nobody is told of key events, readers poll the getters.
// Every flag clears when the window loses focus: a key released elsewhere would otherwise stay
// pressed and keep acting.
#include <cstdint>
#include <memory>

#include "runtime/events/EventDispatcher.h"

namespace rt {
class KeyboardEvent;
}

class ClassKeys {
public:
    static constexpr std::uint32_t KEY_SHIFT = 16, KEY_CTRL = 17, KEY_ALT = 18, KEY_SPACE = 32;
    static constexpr std::uint32_t KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40, KEY_DEL = 46;
    static constexpr std::uint32_t KEY_1 = 49, KEY_C = 67, KEY_E = 69, KEY_I = 73, KEY_R = 82;

    // Starts listening to the stage's keys (and to focus loss). A second call moves to the new stage.
    static void init(rt::EventDispatcher& stage);
    // Stops listening and forgets the stage.
    static void destroy();

    static bool is_shift() { return flag(KEY_SHIFT); }
    static bool is_ctrl() { return flag(KEY_CTRL); }
    static bool is_alt() { return alt_; }
    static bool is_space() { return flag(KEY_SPACE); }
    static bool is_left() { return flag(KEY_LEFT); }
    static bool is_up() { return flag(KEY_UP); }
    static bool is_right() { return flag(KEY_RIGHT); }
    static bool is_down() { return flag(KEY_DOWN); }
    static bool is_DEL() { return flag(KEY_DEL); }
    static bool is_1() { return flag(KEY_1); }
    static bool is_2() { return flag(KEY_1 + 1); }
    static bool is_3() { return flag(KEY_1 + 2); }
    static bool is_4() { return flag(KEY_1 + 3); }
    static bool is_5() { return flag(KEY_1 + 4); }
    static bool is_6() { return flag(KEY_1 + 5); }
    static bool is_C() { return flag(KEY_C); }
    static bool is_E() { return flag(KEY_E); }
    static bool is_I() { return flag(KEY_I); }
    static bool is_R() { return flag(KEY_R); }
    // The letter that completes the developer chord (Ctrl + Shift + Alt + letter).
    static bool is_chordKey() { return chord_; }
    // True in a frame in which all four keys of the developer chord are held.
    static bool isChordHeld() { return is_ctrl() && is_shift() && is_alt() && is_chordKey(); }

    // The chord letter's key code (a setting; upper-case letter code). init() reads the setting.
    static std::uint32_t chordKeyCode() { return chordCode_; }
    static void setChordKeyCode(std::uint32_t code);

    // Clears every flag; the code of the last key stays.
    static void falsePress();
    static std::uint32_t getKeyCode() { return keyCode_; }
    static bool isKeyDownWas() { return keyDownWas_; }
    static bool isKeyUpWas() { return keyUpWas_; }

private:
    // Fed by the stage listeners.
    static void onKeyDown(const rt::KeyboardEvent& e);
    static void onKeyUp(const rt::KeyboardEvent& e);
    static bool flag(std::uint32_t code);
    static bool* slot(std::uint32_t code);

    static inline bool shift_ = false, ctrl_ = false, alt_ = false, space_ = false;
    static inline bool arrows_[4] = {false, false, false, false};
    static inline bool del_ = false, digits_[6] = {false, false, false, false, false, false};
    static inline bool c_ = false, e_ = false, i_ = false, r_ = false, chord_ = false;
    static inline std::uint32_t keyCode_ = 0;
    static inline std::uint32_t chordCode_ = 0;
    static inline bool keyDownWas_ = false, keyUpWas_ = true;
};
