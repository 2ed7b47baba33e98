#pragma once
// The application lifecycle: while the program is not in front (its window lost the focus) all
// sound is muted and the frame rate drops to practically zero, so physics, animations and fades
// stand still; on return full volume and the frame rate of start-up come back. Each change goes
// out on the global bus. It also carries out a QUIT request from the bus.
//
// On the desktop build the keyboard's Home key is an ordinary key: only a phone's Home key
// (on the phone builds) sends the program to the background.
#include <cstdint>
#include <memory>

#include "runtime/events/Event.h"

namespace rt {
class KeyboardEvent;
class Stage;
class Timer;
}  // namespace rt

class NE {
public:
    static constexpr double kMinFrameRate = 1e-7;
    static constexpr std::uint32_t KEY_HOME = 36;
    static constexpr std::uint32_t KEY_BACK = 16777238;
    static constexpr double kExitRetryMs = 100;

    static NE& getIns();
    // Only getIns() makes the instance; any other construction throws
    // std::runtime_error("NE ins exists already").
    NE();
    ~NE();

    // Starts listening; a second call does nothing. Needs the stage in StageReference.
    void init();
    // Ends the application; reached through the bus type QUIT.
    void quitGame(rt::Event* event = nullptr);

    bool gamePaused = false;

    bool initialised() const { return initialised_; }
    double targetFrameRate() const { return targetFrameRate_; }
    // The volume the singleton last installed as the global volume (1 at first).
    double volume() const { return volume_; }

private:
    void bgMode(rt::Event* event = nullptr);
    void frontMode(rt::Event* event = nullptr);
    void exectKey(const rt::KeyboardEvent& e);
    void onExiting(rt::Event& e);
    void onExitingTimer(rt::Event& e);
    void installVolume(double v);

    double targetFrameRate_ = 0;
    std::weak_ptr<rt::Stage> stage_;
    bool initialised_ = false;
    double volume_ = 1;
    std::uint64_t deactivateId_ = 0, activateId_ = 0, keyId_ = 0, quitId_ = 0, exitingId_ = 0;
    std::shared_ptr<rt::Timer> exitTimer_;
};
