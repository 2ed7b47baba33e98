#pragma once
// The application-wide event bus of the mobile-services layer: one dispatcher, made when the program
// starts, reached through getIns(). Listeners run synchronously in the order they were added.
#include "runtime/events/EventDispatcher.h"

class EventBroadcaster : public rt::EventDispatcher {
public:
    static EventBroadcaster& getIns();

    // Only getIns() makes the instance; any other construction throws
    // std::runtime_error("EventBroadcaster ins exists already").
    EventBroadcaster();
};
