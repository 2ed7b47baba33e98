/*
 * Turns key events of one stage into static flags that are polled later. init() attaches three
 * listeners, two on the stage and one on the application for focus loss, and destroy() takes the
 * same three off by their saved ids. Press and release both find their flag through slot(), so a
 * key added there works in both directions.
 */
#include "src/shell/ClassKeys.h"

#include "runtime/core/Application.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/services/Settings.h"

namespace {
rt::EventDispatcher* stage = nullptr;
rt::EventDispatcher::ListenerId downId = 0, upId = 0, focusId = 0;
}  // namespace

void ClassKeys::init(rt::EventDispatcher& target) {
    // Detaches from an earlier stage first; otherwise its listeners would stay on while their ids
    // were overwritten.
    destroy();
    setChordKeyCode(static_cast<std::uint32_t>(rt::Settings::developerChordKey()));
    stage = &target;
    downId = target.addEventListener(rt::KeyboardEvent::KEY_DOWN, [](rt::Event& e) {
        if (auto* k = dynamic_cast<rt::KeyboardEvent*>(&e)) onKeyDown(*k);
    });
    upId = target.addEventListener(rt::KeyboardEvent::KEY_UP, [](rt::Event& e) {
        if (auto* k = dynamic_cast<rt::KeyboardEvent*>(&e)) onKeyUp(*k);
    });
    focusId = rt::Application::instance().addEventListener(rt::Event::DEACTIVATE, [](rt::Event&) { falsePress(); });
}

void ClassKeys::destroy() {
    if (stage) {
        stage->removeEventListener(rt::KeyboardEvent::KEY_DOWN, downId);
        stage->removeEventListener(rt::KeyboardEvent::KEY_UP, upId);
        rt::Application::instance().removeEventListener(rt::Event::DEACTIVATE, focusId);
    }
    stage = nullptr;
    downId = upId = focusId = 0;
}

// Drops the held state too, since the release of the old letter would no longer match and could
// not clear it.
void ClassKeys::setChordKeyCode(std::uint32_t code) {
    chordCode_ = code;
    chord_ = false;
}

bool* ClassKeys::slot(std::uint32_t code) {
    switch (code) {
        case KEY_SHIFT: return &shift_;
        case KEY_CTRL: return &ctrl_;
        case KEY_SPACE: return &space_;
        // The four arrow codes are consecutive, so KEY_UP (38) gives index 38 - 37 = 1.
        case KEY_LEFT: case KEY_UP: case KEY_RIGHT: case KEY_DOWN: return &arrows_[code - KEY_LEFT];
        case KEY_DEL: return &del_;
        case KEY_C: return &c_;
        case KEY_E: return &e_;
        case KEY_I: return &i_;
        case KEY_R: return &r_;
        default: break;
    }
    // Digits 1 to 6 only: code 51 gives index 2, and code 55 falls through to nullptr.
    if (code >= KEY_1 && code < KEY_1 + 6) return &digits_[code - KEY_1];
    return nullptr;
}

bool ClassKeys::flag(std::uint32_t code) {
    bool* s = slot(code);
    return s && *s;
}

void ClassKeys::onKeyDown(const rt::KeyboardEvent& e) {
    keyCode_ = e.keyCode;
    if (e.altKey || e.keyCode == KEY_ALT) alt_ = true;
    if (bool* s = slot(e.keyCode)) *s = true;
    // Code 0 means no chord letter is set, so an event with code 0 cannot complete the chord.
    if (chordCode_ != 0 && e.keyCode == chordCode_) chord_ = true;
    keyDownWas_ = true;
}

void ClassKeys::onKeyUp(const rt::KeyboardEvent& e) {
    keyDownWas_ = false;
    keyUpWas_ = true;
    // Alt counts as held exactly while its modifier is reported; its own release clears it.
    alt_ = e.altKey && e.keyCode != KEY_ALT;
    if (bool* s = slot(e.keyCode)) *s = false;
    if (chordCode_ != 0 && e.keyCode == chordCode_) chord_ = false;
}

void ClassKeys::falsePress() {
    shift_ = ctrl_ = alt_ = space_ = del_ = false;
    c_ = e_ = i_ = r_ = chord_ = false;
    for (bool& b : arrows_) b = false;
    for (bool& b : digits_) b = false;
    keyDownWas_ = false;
    keyUpWas_ = true;
}
