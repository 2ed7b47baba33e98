#pragma once
// What a Sound shares with the background worker and with plays that wait for it: the recipe and
// its rendering's progress, the PCM samples, and the samples in the device's format.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/services/Sound.h"

namespace rt {

struct Sound::Core : std::enable_shared_from_this<Sound::Core> {
    enum class Phase { Queued, Running, Done };

    // Renders the recipe unless someone has begun it; safe from any thread.
    void render(bool onWorker);
    void finish(std::shared_ptr<const SoundData> pcm, std::shared_ptr<const std::vector<std::uint8_t>> device);
    bool ready() const;
    // The samples; renders them here or waits for the worker (main thread).
    const SoundData& data();
    // Asks the worker to render this one next (a play waits for it).
    void hurry();
    // Asks the sound worker to render this sound (at the front of its queue when urgent); false
    // when no worker runs.
    bool queue(bool urgent);
    // The samples in the open device's format, made once per opening of the device (main thread).
    std::shared_ptr<const std::vector<std::uint8_t>> deviceBuffer(std::uint64_t deviceGeneration);
    // Invalid data becomes silence of no length, with a trace.
    static SoundData checked(SoundData data);
    static std::shared_ptr<const std::vector<std::uint8_t>> convert(const SoundData& d, int rate, std::uint16_t format, int channels);

    std::string recipe;
    std::function<void(const std::string&)> failed;

    mutable std::mutex mutex;
    std::condition_variable done;
    Phase phase = Phase::Queued;
    std::shared_ptr<const SoundData> samples;
    std::shared_ptr<const std::vector<std::uint8_t>> preconverted;

    // Main thread only.
    std::shared_ptr<const std::vector<std::uint8_t>> converted;
    std::uint64_t convertedFor = 0;
};

}  // namespace rt
