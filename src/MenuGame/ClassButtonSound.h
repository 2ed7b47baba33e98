#pragma once
// The sound and music toggle pair. Each toggle is a clip with the labels "on", "off" and their hover
// looks "mouseOn_1" (on) and "mouseOn_2" (off); a click switches only from a hover look. After each
// switch the pair dispatches "EVENT_PRESS" on itself (not bubbling) with the kind in EVENT_PressButton.
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/geom/Point.h"

namespace rt {
class MouseEvent;
}

class ClassButtonSound : public rt::Sprite {
public:
    static constexpr const char* SOUND_OFF = "SOUND_OFF";
    static constexpr const char* SOUND_ON = "SOUND_ON";
    static constexpr const char* MUSIC_ON = "MUSIC_ON";
    static constexpr const char* MUSIC_OFF = "MUSIC_OFF";

    const std::string EVENT_PRESS = "EVENT_PRESS";
    std::string EVENT_PressButton;
    std::shared_ptr<rt::MovieClip> but_sound;
    std::shared_ptr<rt::MovieClip> but_music;
    std::shared_ptr<rt::MovieClip> currentMovie;

    ClassButtonSound();
    void setPosition(const rt::Point& sound, const rt::Point& music, double scale = 1);
    void destroy();

private:
    void over(rt::MouseEvent& e);
    void out(rt::MouseEvent& e);
    void click(rt::MouseEvent& e);
    std::shared_ptr<rt::MovieClip> toggleOf(const rt::MouseEvent& e) const;
    void hook(const std::shared_ptr<rt::MovieClip>& clip);
    void unhook(const std::shared_ptr<rt::MovieClip>& clip);
};
