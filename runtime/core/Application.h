#pragma once
// The application object: activation and deactivation (window focus), the exiting notice
// (cancelable), exit requests, the global sound volume, and facts about the system.
#include <cstdint>
#include <string>

#include "runtime/events/EventDispatcher.h"

namespace rt {

class Application : public EventDispatcher {
public:
    static Application& instance();

    // Asks the program to end after the current frame. The "exiting" event is dispatched first;
    // a listener that calls preventDefault() keeps the program running.
    void exit(int code = 0);
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }
    void clearExitRequest() { exitRequested_ = false; }

    // Sent by the window layer.
    void notifyActivate();
    void notifyDeactivate();
    bool active() const { return active_; }

    // "Linux 6.1" style text, and the two-letter language code of the user's locale ("en" by default).
    static std::string osText();
    static std::string languageCode();
    // Memory in use by the process (resident set), in bytes; 0 when unknown.
    static std::uint64_t memoryInUse();

private:
    Application() = default;
    bool exitRequested_ = false;
    int exitCode_ = 0;
    bool active_ = true;
};

}  // namespace rt
