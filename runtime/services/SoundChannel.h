#pragma once
// One play of a sound. It dispatches "soundComplete" on the main thread, between frames, when all
// its loops have played out; stop() ends it without that event. The mixer keeps a playing channel
// alive, so dropping the last reference does not silence it.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/events/EventDispatcher.h"

struct Mix_Chunk;

namespace rt {

class SoundChannel : public EventDispatcher {
public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    // Made by SoundMixer::play.
    SoundChannel(double startMs, double playMs, int loops, double volume);
    ~SoundChannel() override;

    void stop();
    bool playing() const { return playing_; }

    // May exceed 1; takes effect at once while the channel plays.
    void setVolume(double volume);
    double volume() const { return volume_; }

    int loops() const { return loops_; }
    // Where in the sound the play is now, in milliseconds (within the current loop).
    double positionMs() const;
    // Milliseconds of sound played so far over all loops (device: counted samples; silent: wall time).
    double playedMs() const;

private:
    friend class SoundMixer;
    void complete();

    double startMs_;
    double playMs_;  // length of one loop from the start position
    int loops_;
    double volume_;
    bool playing_ = true;
    bool stopped_ = false;
    bool waiting_ = false;        // its sound is not ready yet: nothing played so far
    int slot_ = -1;               // mixer channel while bound, -1 in silent mode
    double frozenPlayedMs_ = -1;  // set when the play has ended
    double started_ = 0;  // Clock::nowMs() at the play (a silent play ends by this clock)
    std::shared_ptr<const std::vector<std::uint8_t>> buffer_;
    std::unique_ptr<Mix_Chunk> chunk_;
    int bytesPerFrame_ = 4;
    int deviceRate_ = 44100;
};

}  // namespace rt
