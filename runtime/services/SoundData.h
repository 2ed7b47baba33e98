#pragma once
// PCM sound: interleaved signed 16-bit samples at a sample rate, with one or two channels.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

struct SoundData {
    int sampleRate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double durationMs() const { return sampleRate > 0 ? 1000.0 * static_cast<double>(frames()) / sampleRate : 0.0; }
    bool valid() const { return sampleRate > 0 && (channels == 1 || channels == 2) && samples.size() % channels == 0; }
};

}  // namespace rt
