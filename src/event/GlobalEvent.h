#pragma once
// The event that travels on the global bus: a type text and an optional payload that no sender
// attaches today. The payload is shared, so a clone refers to the very same object.
#include <memory>
#include <string>

#include "runtime/events/Event.h"

class GlobalEvent : public rt::Event {
public:
    static constexpr const char* REMOVE_ADMOB = "remove_admob";
    static constexpr const char* SHOW_ADMOB = "SHOW_ADMOB";
    static constexpr const char* QUIT = "QUIT";
    static constexpr const char* VESK_GENERAL = "VESK_GENERAL";
    static constexpr const char* VESK_RESET = "VESK_RESET";
    static constexpr const char* VESK_RESTART = "VESK_RESTART";
    static constexpr const char* LEFT_Pressed = "LEFT_Pressed";
    static constexpr const char* LEFT_Released = "LEFT_Released";
    static constexpr const char* RIGHT_Pressed = "RIGHT_Pressed";
    static constexpr const char* RIGHT_Released = "RIGHT_Released";
    static constexpr const char* UP_Pressed = "UP_Pressed";
    static constexpr const char* UP_Released = "UP_Released";
    static constexpr const char* DOWN_Pressed = "DOWN_Pressed";
    static constexpr const char* DOWN_Released = "DOWN_Released";
    static constexpr const char* GAME_PAUSED = "game_paused";
    static constexpr const char* GAME_RESUME = "game_resume";
    static constexpr const char* GAME_DATA = "game_data";
    static constexpr const char* Jump_Released = "Jump_Released";
    static constexpr const char* Jump_Pressed = "Jump_Pressed";
    static constexpr const char* Attack_Released = "Attack_Released";
    static constexpr const char* Attack_Pressed = "Attack_Pressed";
    static constexpr const char* Fire_Released = "Fire_Released";
    static constexpr const char* Fire_Pressed = "Fire_Pressed";
    static constexpr const char* VIDEO_REWARDED = "Video_Rewarded";
    static constexpr const char* VIDEO_LOADFAILED = "VideoLoadFailed";
    static constexpr const char* VIDEO_RECEIVED = "VideoReceived";

    explicit GlobalEvent(std::string type, std::shared_ptr<void> data = nullptr, bool bubbles = false,
                         bool cancelable = false);

    // Same type, same payload reference, same flags.
    std::unique_ptr<GlobalEvent> clone() const;
    // "[GlobalEvent type="QUIT" bubbles=false cancelable=false eventPhase=2]"; the payload is left out.
    std::string toString() const;

    std::shared_ptr<void> data;
};
