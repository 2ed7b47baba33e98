#include "src/event/GlobalEvent.h"

GlobalEvent::GlobalEvent(std::string type, std::shared_ptr<void> data, bool bubbles, bool cancelable)
    : rt::Event(std::move(type), bubbles, cancelable), data(std::move(data)) {}

std::unique_ptr<GlobalEvent> GlobalEvent::clone() const {
    return std::make_unique<GlobalEvent>(type(), data, bubbles(), cancelable());
}

std::string GlobalEvent::toString() const {
    // Phase numbers of the usual event model: 2 at the target (also before any dispatch), 3 bubbling.
    int phase = eventPhase() == rt::Event::Phase::Bubbling ? 3 : 2;
    auto flag = [](bool b) { return b ? "true" : "false"; };
    return "[GlobalEvent type=\"" + type() + "\" bubbles=" + flag(bubbles()) + " cancelable=" + flag(cancelable()) +
           " eventPhase=" + std::to_string(phase) + "]";
}
