#pragma once
// The software gain of a sound channel: volumes above 1 amplify, and samples that would leave
// the 16-bit range are clipped to it instead of wrapping around.
#include <cstddef>
#include <cstdint>

namespace rt {

class SoundGain {
public:
    // Multiplies every sample by the gain (negative gains count as 0), rounding to the nearest
    // value and clipping to -32768..32767.
    static void apply(std::int16_t* samples, std::size_t count, float gain);
    static std::int16_t applyOne(std::int16_t sample, float gain);
};

}  // namespace rt
