#pragma once
// A playable sound: PCM data that any number of channels may play at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/services/SoundData.h"

namespace rt {

class SoundChannel;

class Sound {
public:
    // Data that is not valid (see SoundData) makes a sound of no length.
    explicit Sound(SoundData data);

    const SoundData& data() const { return *data_; }
    double lengthMs() const { return data_->durationMs(); }

    // Plays from startMs (each play of a loop starts there), loops times back to back (values below
    // 1 count as 1), at a volume that may exceed 1. The channel, or nullptr when every channel of
    // the mixer is busy. See SoundMixer.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 1, double volume = 1) const;

private:
    friend class SoundMixer;
    // The samples in the open device's format, made once per opening of the device.
    std::shared_ptr<const std::vector<std::uint8_t>> deviceBuffer(std::uint64_t deviceGeneration) const;

    std::shared_ptr<const SoundData> data_;
    mutable std::shared_ptr<const std::vector<std::uint8_t>> converted_;
    mutable std::uint64_t convertedFor_ = 0;
};

}  // namespace rt
