#include "runtime/services/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstring>

#include "runtime/core/Trace.h"
#include "runtime/services/SoundMixer.h"

namespace rt {

Sound::Sound(SoundData data) {
    if (!data.valid()) {
        trace("Sound: PCM data without a valid rate or channel count, played as silence of no length");
        data = SoundData{};
    }
    data_ = std::make_shared<const SoundData>(std::move(data));
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) const {
    return SoundMixer::play(*this, startMs, loops, volume);
}

std::shared_ptr<const std::vector<std::uint8_t>> Sound::deviceBuffer(std::uint64_t deviceGeneration) const {
    if (converted_ && convertedFor_ == deviceGeneration) return converted_;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels)) return nullptr;
    auto out = std::make_shared<std::vector<std::uint8_t>>();
    const SoundData& d = *data_;
    if (!d.samples.empty()) {
        // SDL_AudioCVT rather than SDL_AudioStream: the stream's flush drops the resampler's tail.
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(d.channels), d.sampleRate, format,
                              static_cast<Uint8>(channels), rate) < 0) {
            trace("Sound: cannot convert to the device format: " + std::string(SDL_GetError()));
            return nullptr;
        }
        std::size_t bytes = d.samples.size() * sizeof(std::int16_t);
        out->resize(bytes * static_cast<std::size_t>(cvt.len_mult));
        std::memcpy(out->data(), d.samples.data(), bytes);
        cvt.buf = out->data();
        cvt.len = static_cast<int>(bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            trace("Sound: cannot convert to the device format: " + std::string(SDL_GetError()));
            return nullptr;
        }
        out->resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes);
    }
    // Whole frames only, so that loops stay aligned.
    int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    out->resize(out->size() / static_cast<std::size_t>(frameBytes) * static_cast<std::size_t>(frameBytes));
    converted_ = out;
    convertedFor_ = deviceGeneration;
    return converted_;
}

}  // namespace rt
