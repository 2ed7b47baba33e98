#pragma once
// Small helpers shared by the text field tests.
#include <memory>
#include <string>

#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"

namespace rt::testing {

inline KeyboardEvent key(std::uint32_t code, bool ctrl = false, bool shift = false) {
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, code);
    e.ctrlKey = ctrl;
    e.shiftKey = shift;
    return e;
}

// A focused input field holding `text`, caret at the end.
inline std::shared_ptr<TextField> inputField(const std::string& text, bool multiline = false) {
    auto f = std::make_shared<TextField>();
    f->setType(TextFieldType::Input);
    f->setMultiline(multiline);
    f->setBoxSize(300, 100);
    f->setText(text);
    f->setSelection(f->length(), f->length());
    f->focusChanged(true);
    return f;
}

// Counts "change" events of a field.
struct ChangeCounter {
    int count = 0;
    explicit ChangeCounter(TextField& f) {
        f.addEventListener(Event::CHANGE, [this](Event&) { ++count; });
    }
};

inline void click(TextField& f, double stageX, double stageY) {
    MouseEvent e(MouseEvent::CLICK);
    e.stageX = stageX;
    e.stageY = stageY;
    f.dispatchEvent(e);
}

}  // namespace rt::testing
