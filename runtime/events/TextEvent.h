#pragma once
#include <string>

#include "runtime/events/Event.h"

namespace rt {

// Events of text fields that carry a text.
// LINK: a click on linked text; `text` is the link's target ("event:" prefix removed). Bubbles.
class TextEvent : public Event {
public:
    static constexpr const char* LINK = "link";

    TextEvent(std::string type, std::string text, bool bubbles = true)
        : Event(std::move(type), bubbles), text(std::move(text)) {}

    std::string text;
};

}  // namespace rt
