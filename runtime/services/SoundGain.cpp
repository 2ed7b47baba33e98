/*
 * Scales a buffer of samples in place, passing each one through applyOne unless the gain would
 * leave them unchanged.
 */
#include "runtime/services/SoundGain.h"

#include <cmath>

namespace rt {

std::int16_t SoundGain::applyOne(std::int16_t sample, float gain) {
    // Written as a negated test so that a NaN gain also gives silence.
    if (!(gain > 0.0f)) return 0;
    float v = std::nearbyint(static_cast<float>(sample) * gain);
    if (v > 32767.0f) return 32767;
    if (v < -32768.0f) return -32768;
    return static_cast<std::int16_t>(v);
}

void SoundGain::apply(std::int16_t* samples, std::size_t count, float gain) {
    if (gain == 1.0f) return;
    for (std::size_t i = 0; i < count; ++i) samples[i] = applyOne(samples[i], gain);
}

}  // namespace rt
