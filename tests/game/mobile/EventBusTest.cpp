/*
 * Checks the shared event bus and the event it carries. A listener is registered under a type text
 * and gets an id, dispatching calls those whose type matches exactly in the order they were added,
 * and removal needs both type and id. The bus is one instance for the whole process, so a test
 * must remove its listeners before the local variables they refer to go out of scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/event/EventBroadcaster.h"
#include "src/event/GlobalEvent.h"

TEST(EventBroadcaster, OneInstanceAndEveryOtherConstructionThrows) {
    EXPECT_EQ(&EventBroadcaster::getIns(), &EventBroadcaster::getIns());
    try {
        // The constructor can be called, but the instance made by getIns() above already exists,
        // so it throws.
        EventBroadcaster extra;
        FAIL() << "a second bus was made";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "EventBroadcaster ins exists already");
    }
}

TEST(EventBroadcaster, DeliversInOrderToExactTypesOnly) {
    auto& bus = EventBroadcaster::getIns();
    std::vector<std::string> heard;
    auto a = bus.addEventListener(GlobalEvent::QUIT, [&](rt::Event&) { heard.push_back("a"); });
    auto b = bus.addEventListener(GlobalEvent::QUIT, [&](rt::Event&) { heard.push_back("b"); });
    // This listener must stay silent, since the QUIT constant holds a different text from "quit".
    auto c = bus.addEventListener("quit", [&](rt::Event&) { heard.push_back("lower"); });
    bus.dispatchEvent(GlobalEvent(GlobalEvent::QUIT));
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    // Types nobody listens to do nothing.
    bus.dispatchEvent(GlobalEvent(GlobalEvent::GAME_PAUSED));
    bus.dispatchEvent(GlobalEvent("GAME_PAUSED"));
    EXPECT_EQ(heard.size(), 2u);
    bus.removeEventListener(GlobalEvent::QUIT, a);
    bus.removeEventListener(GlobalEvent::QUIT, b);
    bus.removeEventListener("quit", c);
}

TEST(GlobalEvent, PayloadFlagsCloneAndText) {
    GlobalEvent plain(GlobalEvent::GAME_RESUME);
    EXPECT_EQ(plain.data, nullptr);
    EXPECT_FALSE(plain.bubbles());
    EXPECT_FALSE(plain.cancelable());
    EXPECT_EQ(plain.toString(), "[GlobalEvent type=\"game_resume\" bubbles=false cancelable=false eventPhase=2]");

    // Held by a shared pointer, so an event and its clone refer to one payload.
    auto payload = std::make_shared<int>(7);
    GlobalEvent withData(GlobalEvent::VIDEO_REWARDED, payload, false, true);
    auto copy = withData.clone();
    EXPECT_EQ(copy->type(), "Video_Rewarded");
    EXPECT_EQ(copy->data.get(), payload.get());  // the same object, not a copy
    EXPECT_TRUE(copy->cancelable());
    EXPECT_EQ(withData.toString().find("7"), std::string::npos);
}
