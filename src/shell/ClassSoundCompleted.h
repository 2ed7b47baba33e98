#pragma once
// One playable sound of the sound library: plays on its own channel, can be stopped, and ramps its
// volume frame by frame toward a target. It is an event dispatcher only so that it can take the
// per-frame event while a ramp runs; it is never shown.
//
// Ramps run in double arithmetic: each frame the volume moves by the step toward the target; on the
// frame on which the distance grows again (the target was passed) the volume is set to the target
// exactly and the ramp ends. So 1.1 -> 0 with step 0.01 takes 110 frames of steps and ends on the 111th.
#include <memory>
#include <string>

#include "runtime/events/EventDispatcher.h"

namespace rt {
class Sound;
class SoundChannel;
}  // namespace rt

class ClassSoundCompleted : public rt::EventDispatcher {
public:
    ClassSoundCompleted(std::shared_ptr<const rt::Sound> sound, std::string nameSound);
    ~ClassSoundCompleted() override;

    // Plays `loops` times back to back (0 means 99999) from startMs. When every channel is busy the
    // play is skipped and the sound stays not playing.
    void play(int loops, double volume, double startMs = 0);
    // Starts (or turns) a ramp toward target; ignored while not playing.
    void setVolume(double target, double step = 0.01);
    const std::string& getNameSound() const { return nameSound_; }
    bool getIsSoundPlay() const { return isSoundPlay_; }
    bool getIsSoundCompleted() const { return isSoundCompleted_; }
    // Stops the play and any ramp; also what runs when the channel plays out.
    void stop();
    void destroy();

    double curVolume() const { return curVolume_; }
    bool isRamping() const { return ramping_; }
    const std::shared_ptr<rt::SoundChannel>& channel() const { return soundChanel_; }

private:
    void onEnterFrame(rt::Event& e);
    void onChannelComplete(rt::Event& e);
    void endRamp();
    void unhookChannel();

    std::shared_ptr<const rt::Sound> sound_;
    std::string nameSound_;
    bool isSoundCompleted_ = false;
    bool isSoundPlay_ = false;
    int coursVolume_ = 1;
    double needVolume_ = 0;
    double curVolume_ = 0;
    double lastAmplitudeValue_ = 0;
    double amplitudeValue_ = 0;
    double step_ = 0;
    bool ramping_ = false;
    std::shared_ptr<rt::SoundChannel> soundChanel_;
    rt::EventDispatcher::ListenerId channelListener_ = 0;
};
