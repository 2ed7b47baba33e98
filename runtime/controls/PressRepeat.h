#pragma once
// Press-and-hold repetition for arrow buttons and scroll tracks: the action runs once on the press,
// then, after a pause, every few frames while the press lasts. Counted in displayed frames, like
// every other duration of the game. The owner calls frame() from its per-frame listener.
#include <functional>

namespace rt {

class PressRepeat {
public:
    // Frames from the press to the first repetition, and between repetitions (at 30 frames a second:
    // 0.4 s, then 15 a second).
    static constexpr int kDelayFrames = 12;
    static constexpr int kIntervalFrames = 2;

    // Runs the action at once and keeps it for the repetitions. The action answers whether to go
    // on (false ends the press: the end of the range, the thumb reached the pointer).
    void begin(std::function<bool()> action);
    void end();
    bool active() const { return active_; }
    // One displayed frame of the press; `holding` is false while the pointer is off the pressed
    // part (the repetition pauses).
    void frame(bool holding);

private:
    std::function<bool()> action_;
    bool active_ = false;
    int frames_ = 0;
};

}  // namespace rt
