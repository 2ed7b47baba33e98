/*
 * Renders a recipe to PCM once, on the worker or on the calling thread, and converts samples to
 * the device's format. phase goes from Queued to Running to Done under the mutex: the thread that
 * sets Running does the rendering, and data() waits on done until finish() has stored the samples.
 * deviceBuffer() keeps the converted bytes for one device generation.
 */
#include "runtime/services/SoundCore.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "runtime/core/MainQueue.h"
#include "runtime/core/Trace.h"
#include "runtime/services/SoundMixer.h"
#include "runtime/services/SoundSynth.h"
#include "runtime/services/SoundWorker.h"

namespace rt {

SoundData Sound::Core::checked(SoundData data) {
    if (!data.valid()) {
        trace("Sound: PCM data without a valid rate or channel count, played as silence of no length");
        return SoundData{};
    }
    return data;
}

void Sound::Core::render(bool onWorker) {
    {
        std::lock_guard lock(mutex);
        // Only the first caller gets past this, so a core that was queued twice is still rendered
        // once.
        if (phase != Phase::Queued) return;
        phase = Phase::Running;
    }
    std::string why;
    auto rendered = SoundSynth::render(recipe, &why);
    auto pcm = std::make_shared<const SoundData>(rendered ? checked(std::move(*rendered)) : SoundData{});
    // The worker also converts for the format the mixer asks the device for, which it nearly
    // always gets; a play on another format converts again.
    std::shared_ptr<const std::vector<std::uint8_t>> device;
    if (onWorker) device = convert(*pcm, SoundMixer::kDeviceRate, AUDIO_S16SYS, SoundMixer::kDeviceChannels);
    if (!rendered && failed) {
        // The posted task carries its own copy of the callback and can run after this core is
        // gone.
        auto report = failed;
        if (onWorker)
            MainQueue::post([report, why] { report(why); });
        else
            report(why);
    }
    finish(std::move(pcm), std::move(device));
}

void Sound::Core::finish(std::shared_ptr<const SoundData> pcm, std::shared_ptr<const std::vector<std::uint8_t>> device) {
    {
        std::lock_guard lock(mutex);
        // Samples and phase change under one lock, so a thread that sees Done also sees the
        // samples.
        samples = std::move(pcm);
        preconverted = std::move(device);
        phase = Phase::Done;
    }
    done.notify_all();
}

bool Sound::Core::ready() const {
    std::lock_guard lock(mutex);
    return phase == Phase::Done;
}

const SoundData& Sound::Core::data() {
    {
        std::unique_lock lock(mutex);
        // The reference is used after the lock is gone, so samples must not be replaced once phase
        // is Done.
        if (phase == Phase::Done) return *samples;
    }
    render(false);  // does nothing when the worker has begun: then wait for it
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return phase == Phase::Done; });
    return *samples;
}

bool Sound::Core::queue(bool urgent) {
    if (!SoundWorker::running()) return false;
    // A weak reference lets a sound that was dropped before its turn be skipped instead of
    // rendered.
    std::weak_ptr<Core> core = weak_from_this();
    SoundWorker::post(
        [core] {
            if (auto c = core.lock()) c->render(true);
        },
        urgent);
    return true;
}

void Sound::Core::hurry() {
    // Posts a second, urgent task; the earlier one later finds phase past Queued and returns.
    if (!ready()) queue(true);
}

std::shared_ptr<const std::vector<std::uint8_t>> Sound::Core::convert(const SoundData& d, int rate, std::uint16_t format, int channels) {
    auto out = std::make_shared<std::vector<std::uint8_t>>();
    if (!d.samples.empty()) {
        // SDL_AudioCVT rather than SDL_AudioStream: the stream's flush drops the resampler's tail.
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(d.channels), d.sampleRate, format, static_cast<Uint8>(channels), rate) < 0) {
            trace("Sound: cannot convert to the device format: " + std::string(SDL_GetError()));
            return nullptr;
        }
        std::size_t bytes = d.samples.size() * sizeof(std::int16_t);
        // SDL converts in place, so the buffer needs len_mult times the source size beforehand;
        // len_cvt gives the length of the result.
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
    // The division rounds down: 16-bit stereo has frames of 4 bytes, so 4099 bytes become 4096.
    out->resize(out->size() / static_cast<std::size_t>(frameBytes) * static_cast<std::size_t>(frameBytes));
    // The conversion's working room is many times the result: give it back.
    out->shrink_to_fit();
    return out;
}

std::shared_ptr<const std::vector<std::uint8_t>> Sound::Core::deviceBuffer(std::uint64_t deviceGeneration) {
    // A failed conversion leaves converted null, so the next call tries again.
    if (converted && convertedFor == deviceGeneration) return converted;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels)) return nullptr;
    const SoundData& d = data();
    std::shared_ptr<const std::vector<std::uint8_t>> ready;
    {
        std::lock_guard lock(mutex);
        // The worker's buffer fits only when rate, format and channels all match what it converted
        // for. It is let go in either case, as converted takes its place.
        if (rate == SoundMixer::kDeviceRate && format == AUDIO_S16SYS && channels == SoundMixer::kDeviceChannels) ready = preconverted;
        preconverted.reset();
    }
    converted = ready ? ready : convert(d, rate, format, channels);
    convertedFor = deviceGeneration;
    return converted;
}

}  // namespace rt
