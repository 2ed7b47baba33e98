#include "src/event/EventBroadcaster.h"

#include <memory>
#include <stdexcept>

namespace {
bool instanceMade = false;
}

EventBroadcaster::EventBroadcaster() {
    if (instanceMade) throw std::runtime_error("EventBroadcaster ins exists already");
    instanceMade = true;
}

EventBroadcaster& EventBroadcaster::getIns() {
    // Owned by a shared_ptr so member-function listeners can hold it weakly; never destroyed, so the
    // bus outlives every static that might still dispatch at exit.
    static std::shared_ptr<EventBroadcaster>* ins = new std::shared_ptr<EventBroadcaster>(std::make_shared<EventBroadcaster>());
    return **ins;
}

namespace {
// The bus exists before any code can ask for it, so every explicit construction throws.
const bool madeAtStart = (EventBroadcaster::getIns(), true);
}
