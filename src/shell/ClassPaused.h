#pragma once
// The pause overlay: the interface library's "game_paused" laid over a parent, with the music
// ramped down and the effects stopped while it is shown; a click on it closes it and brings the
// last music request's volume back. The play level and a few animations poll isPaused each frame.
// Nothing in the game shows the overlay (background mode is the lifecycle singleton's business).
#include <cstdint>
#include <memory>

namespace rt {
class DisplayObjectContainer;
class MovieClip;
class Event;
}  // namespace rt

class ClassPaused {
public:
    static inline bool isPaused = false;

    static void show(rt::DisplayObjectContainer& parent);
    static void hide(rt::Event* click = nullptr);
    // The overlay clip while it is shown.
    static const std::shared_ptr<rt::MovieClip>& movie() { return movie_; }

private:
    static inline std::shared_ptr<rt::MovieClip> movie_;
    static inline std::uint64_t clickListener_ = 0;
};
