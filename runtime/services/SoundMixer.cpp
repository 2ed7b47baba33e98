#include "runtime/services/SoundMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "runtime/core/Clock.h"
#include "runtime/core/MainQueue.h"
#include "runtime/core/Trace.h"
#include "runtime/services/Sound.h"
#include "runtime/services/SoundCore.h"
#include "runtime/services/SoundChannel.h"
#include "runtime/services/SoundGain.h"

namespace rt {
namespace {

// One SDL_mixer channel. gain and bytes are shared with the audio thread; the rest is main-thread only.
struct Slot {
    std::atomic<float> gain{1.0f};
    std::atomic<std::uint64_t> bytes{0};
    // From play until the end notice has reached the main thread, so a notice can never be taken
    // for a later play on the same channel.
    bool busy = false;
    std::shared_ptr<SoundChannel> channel;
};

struct State {
    bool open = false;
    bool silent = true;
    bool sdlAudio = false;
    int rate = 44100;
    int frameBytes = 4;
    std::atomic<std::uint64_t> generation{1};
    std::atomic<float> global{1.0f};
    Slot slots[SoundMixer::kMaxChannels];
    std::vector<std::shared_ptr<SoundChannel>> silentChannels;
    // Plays of sounds not ready yet, in the order they were asked for.
    std::vector<std::pair<std::shared_ptr<Sound::Core>, std::shared_ptr<SoundChannel>>> waiting;
    bool pollerAdded = false;
};

// Never destroyed: the audio thread may still read it while the process exits.
State& state() {
    static State* s = new State();
    return *s;
}

// Audio thread: the channel's gain times the global volume, with clipping.
void gainEffect(int, void* stream, int len, void* user) {
    auto* slot = static_cast<Slot*>(user);
    float gain = slot->gain.load(std::memory_order_relaxed) * state().global.load(std::memory_order_relaxed);
    SoundGain::apply(static_cast<std::int16_t*>(stream), static_cast<std::size_t>(len) / 2, gain);
    slot->bytes.fetch_add(static_cast<std::uint64_t>(len), std::memory_order_relaxed);
}

// Audio thread (or inside Mix_HaltChannel): only hand the notice over.
void channelFinished(int channel) {
    std::uint64_t generation = state().generation.load();
    MainQueue::post([channel, generation] { SoundMixer::onFinishedForQueue(channel, generation); });
}

int freeSlot() {
    for (int i = 0; i < SoundMixer::kMaxChannels; ++i)
        if (!state().slots[i].busy) return i;
    return -1;
}

}  // namespace

bool SoundMixer::open(Mode mode) {
    State& s = state();
    if (s.open) close();
    if (!s.pollerAdded) {
        s.pollerAdded = true;
        MainQueue::addPoller([] {
            pollWaiting();
            pollSilent();
        });
    }
    s.open = true;
    s.silent = true;
    if (mode == Mode::Silent) return false;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        trace("SoundMixer: no audio (" + std::string(SDL_GetError()) + "); sounds play silently");
        return false;
    }
    // The format is fixed so that the gain effect always sees signed 16-bit samples.
    if (Mix_OpenAudioDevice(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        trace("SoundMixer: no audio device (" + std::string(Mix_GetError()) + "); sounds play silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS || channels < 1) {
        trace("SoundMixer: the audio device has an unusable format; sounds play silently");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    s.sdlAudio = true;
    s.silent = false;
    s.rate = rate;
    s.frameBytes = 2 * channels;
    s.generation.fetch_add(1);
    Mix_AllocateChannels(kMaxChannels);
    Mix_ChannelFinished(channelFinished);
    return true;
}

void SoundMixer::close() {
    State& s = state();
    if (!s.open) return;
    for (auto& slot : s.slots)
        if (slot.channel && slot.channel->playing()) stopChannel(*slot.channel);
    for (auto& ch : std::vector(s.silentChannels)) stopChannel(*ch);
    for (auto& w : std::vector(s.waiting)) stopChannel(*w.second);
    if (s.sdlAudio) {
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.sdlAudio = false;
    }
    // End notices still on their way belong to this opening and are dropped.
    s.generation.fetch_add(1);
    for (auto& slot : s.slots) {
        slot.busy = false;
        if (slot.channel) slot.channel->slot_ = -1;
        slot.channel.reset();
    }
    s.silentChannels.clear();
    s.open = false;
    s.silent = true;
}

bool SoundMixer::isOpen() { return state().open; }
bool SoundMixer::silent() { return state().silent; }

std::shared_ptr<SoundChannel> SoundMixer::play(const Sound& sound, double startMs, int loops, double volume) {
    State& s = state();
    if (!s.open) open(Mode::Auto);
    if (loops < 1) loops = 1;
    if (!(startMs > 0) || !std::isfinite(startMs)) startMs = 0;
    if (!sound.core_->ready()) {
        if (static_cast<int>(s.waiting.size()) >= kMaxChannels) return nullptr;
        auto channel = std::make_shared<SoundChannel>(startMs, 0.0, loops, volume);
        channel->waiting_ = true;
        s.waiting.emplace_back(sound.core_, channel);
        sound.core_->hurry();
        return channel;
    }
    auto channel = std::make_shared<SoundChannel>(startMs, std::max(0.0, sound.lengthMs() - startMs), loops, volume);
    if (!begin(*sound.core_, channel)) return nullptr;
    return channel;
}

bool SoundMixer::begin(Sound::Core& sound, const std::shared_ptr<SoundChannel>& channel) {
    State& s = state();
    const double startMs = channel->startMs_;
    int slot = -1;
    std::shared_ptr<const std::vector<std::uint8_t>> buffer;
    std::size_t offset = 0;
    if (!s.silent) {
        slot = freeSlot();
        if (slot < 0) return false;
        buffer = sound.deviceBuffer(s.generation.load());
        offset = static_cast<std::size_t>(std::floor(startMs * s.rate / 1000.0)) * static_cast<std::size_t>(s.frameBytes);
        // Nothing to hand to the device (conversion failed, or the start lies past the end): the
        // play then runs silently like one without a device.
        if (!buffer || offset >= buffer->size()) slot = -1;
    } else if (static_cast<int>(s.silentChannels.size()) >= kMaxChannels) {
        return false;
    }

    if (slot < 0) {
        s.silentChannels.push_back(channel);
        return true;
    }

    auto chunk = std::make_unique<Mix_Chunk>();
    chunk->allocated = 0;  // the buffer belongs to the sound, not to SDL_mixer
    chunk->abuf = const_cast<Uint8*>(buffer->data() + offset);
    chunk->alen = static_cast<Uint32>(buffer->size() - offset);
    chunk->volume = MIX_MAX_VOLUME;
    Slot& sl = s.slots[slot];
    sl.gain.store(static_cast<float>(channel->volume_));
    sl.bytes.store(0);
    // Effects are removed when a channel ends, so each play registers its own, before it starts.
    Mix_RegisterEffect(slot, gainEffect, nullptr, &sl);
    if (Mix_PlayChannel(slot, chunk.get(), channel->loops_ - 1) < 0) {
        Mix_UnregisterAllEffects(slot);
        return false;
    }
    sl.busy = true;
    sl.channel = channel;
    channel->slot_ = slot;
    channel->buffer_ = std::move(buffer);
    channel->chunk_ = std::move(chunk);
    channel->bytesPerFrame_ = s.frameBytes;
    channel->deviceRate_ = s.rate;
    return true;
}

void SoundMixer::pollWaiting() {
    State& s = state();
    if (s.waiting.empty()) return;
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    for (auto& [sound, channel] : waiting) {
        if (!sound->ready()) {
            s.waiting.emplace_back(sound, channel);
            continue;
        }
        channel->waiting_ = false;
        channel->playMs_ = std::max(0.0, sound->data().durationMs() - channel->startMs_);
        channel->started_ = Clock::nowMs();
        // With every channel taken the play goes on silently, by the clock: it was promised.
        if (!begin(*sound, channel)) s.silentChannels.push_back(channel);
    }
}

void SoundMixer::stopChannel(SoundChannel& channel) {
    if (!channel.playing_) return;
    channel.frozenPlayedMs_ = channel.playedMs();
    channel.stopped_ = true;
    channel.playing_ = false;
    State& s = state();
    if (channel.waiting_) {
        channel.waiting_ = false;
        auto& w = s.waiting;
        w.erase(std::remove_if(w.begin(), w.end(), [&](auto& p) { return p.second.get() == &channel; }), w.end());
    } else if (channel.slot_ >= 0) {
        // The end notice comes back through the queue and frees the channel's slot.
        Mix_HaltChannel(channel.slot_);
    } else {
        auto& v = s.silentChannels;
        v.erase(std::remove_if(v.begin(), v.end(), [&](auto& c) { return c.get() == &channel; }), v.end());
    }
}

void SoundMixer::stopAll() {
    State& s = state();
    std::vector<std::shared_ptr<SoundChannel>> all(s.silentChannels);
    for (auto& w : s.waiting) all.push_back(w.second);
    for (auto& slot : s.slots)
        if (slot.channel) all.push_back(slot.channel);
    for (auto& ch : all) stopChannel(*ch);
}

int SoundMixer::playingCount() {
    State& s = state();
    int n = static_cast<int>(s.silentChannels.size() + s.waiting.size());
    for (auto& slot : s.slots)
        if (slot.channel && slot.channel->playing()) ++n;
    return n;
}

void SoundMixer::setGlobalVolume(double volume) {
    state().global.store(volume > 0 ? static_cast<float>(volume) : 0.0f);
}

double SoundMixer::globalVolume() { return state().global.load(); }

void SoundMixer::channelVolumeChanged(SoundChannel& channel) {
    if (channel.slot_ >= 0 && channel.playing_) state().slots[channel.slot_].gain.store(static_cast<float>(channel.volume_));
}

std::uint64_t SoundMixer::framesPlayed(const SoundChannel& channel) {
    if (channel.slot_ < 0) return 0;
    return state().slots[channel.slot_].bytes.load() / static_cast<std::uint64_t>(channel.bytesPerFrame_);
}

void SoundMixer::onFinishedForQueue(int slot, std::uint64_t generation) {
    State& s = state();
    if (generation != s.generation.load() || slot < 0 || slot >= kMaxChannels) return;
    Slot& sl = s.slots[slot];
    sl.busy = false;
    std::shared_ptr<SoundChannel> channel = std::move(sl.channel);
    sl.channel.reset();
    if (!channel) return;
    // What the device actually played, counted by the gain effect.
    if (channel->playing_) channel->frozenPlayedMs_ = channel->playedMs();
    channel->slot_ = -1;
    if (channel->playing_) channel->complete();
}

void SoundMixer::pollSilent() {
    State& s = state();
    if (s.silentChannels.empty()) return;
    const double now = Clock::nowMs();
    std::vector<std::shared_ptr<SoundChannel>> due;
    for (auto& ch : s.silentChannels) {
        double elapsed = now - ch->started_;
        if (elapsed >= ch->playMs_ * ch->loops_) due.push_back(ch);
    }
    for (auto& ch : due) {
        auto& v = s.silentChannels;
        v.erase(std::remove(v.begin(), v.end(), ch), v.end());
        if (!ch->playing_) continue;
        ch->frozenPlayedMs_ = ch->playMs_ * ch->loops_;
        ch->complete();
    }
}

}  // namespace rt
