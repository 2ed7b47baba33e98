#pragma once
// All sound output, over SDL2_mixer.
//
// - At most kMaxChannels plays sound at once; a further play is refused (nullptr).
// - Each channel carries a software gain (its volume times the global volume) applied with
//   clipping on the audio thread, so volumes above 1 amplify.
// - SDL_mixer reports a channel's end on the audio thread; the notice is posted to the main
//   thread (MainQueue) and the channel dispatches "soundComplete" there, between frames.
// - Without an audio device (none present, or Mode::Silent) every play still happens silently:
//   it takes its length by the runtime's clock (wall time in a window, frame time headless) and
//   completes on the frame poll once that time has passed.
//   Opening never fails for the player.
// - A sound that is not ready yet (its recipe still being rendered, see Sound) is asked for next;
//   its play gets its channel at once and starts, from its beginning, on the first frame poll
//   after the sound is ready. Until then it counts as playing and has played nothing.
// Sound::play opens the mixer in Mode::Auto on first use; the runtime may open it earlier.
#include <cstdint>
#include <memory>

#include "runtime/services/Sound.h"

namespace rt {

class SoundChannel;

class SoundMixer {
public:
    static constexpr int kMaxChannels = 32;
    // The format asked of the device (signed 16-bit samples always).
    static constexpr int kDeviceRate = 44100;
    static constexpr int kDeviceChannels = 2;
    enum class Mode { Auto, Silent };

    // Auto tries the audio device (SDL_AUDIODRIVER decides which) and falls back to silent.
    // Returns true when a device is in use. Opening again first closes.
    static bool open(Mode mode = Mode::Auto);
    // Stops every channel (without "soundComplete") and releases the device.
    static void close();
    static bool isOpen();
    static bool silent();

    static std::shared_ptr<SoundChannel> play(const Sound& sound, double startMs, int loops, double volume);
    static void stopAll();
    static int playingCount();

    // The volume over all sound, from 0 up; 1 at start.
    static void setGlobalVolume(double volume);
    static double globalVolume();

    // A channel's end notice, run on the main thread through MainQueue (internal).
    static void onFinishedForQueue(int slot, std::uint64_t generation);

private:
    friend class SoundChannel;
    friend class Sound;
    static void stopChannel(SoundChannel& channel);
    static void channelVolumeChanged(SoundChannel& channel);
    static std::uint64_t framesPlayed(const SoundChannel& channel);
    static void pollSilent();
    static void pollWaiting();
    // Hands a channel to the device (or to the silent clock); false when no channel is free.
    static bool begin(Sound::Core& sound, const std::shared_ptr<SoundChannel>& channel);
};

}  // namespace rt
