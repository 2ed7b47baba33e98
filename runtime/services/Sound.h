#pragma once
// A playable sound: PCM data that any number of channels may play at once.
//
// A sound made from a synthesis recipe (fromRecipe) is rendered on the background SoundWorker
// when it runs, together with its conversion to the device's format, and until then it is not
// ready(): a play of it starts as soon as it is (see SoundMixer), and data() or lengthMs() does
// the rendering on the spot when the worker has not begun it yet, or waits for it to finish.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/services/SoundData.h"

namespace rt {

class SoundChannel;

class Sound {
public:
    // Data that is not valid (see SoundData) makes a sound of no length.
    explicit Sound(SoundData data);
    // The sound of a recipe, rendered on the worker when one runs, else at once. A recipe that does
    // not render makes a sound of no length; `failed` hears why, on the main thread.
    static std::shared_ptr<const Sound> fromRecipe(std::string recipe, std::function<void(const std::string& why)> failed = {});

    bool ready() const;
    const SoundData& data() const;
    double lengthMs() const { return data().durationMs(); }

    // Plays from startMs (each play of a loop starts there), loops times back to back (values below
    // 1 count as 1), at a volume that may exceed 1. The channel, or nullptr when every channel of
    // the mixer is busy. See SoundMixer.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 1, double volume = 1) const;

    // The rendering and the samples in the device's format; shared with the worker and with plays
    // waiting for it (internal).
    struct Core;

private:
    Sound() = default;
    friend class SoundMixer;
    std::shared_ptr<Core> core_;
};

}  // namespace rt
