/*
 * Tells how far one play has come and passes stop and volume changes to SoundMixer. An ended play
 * reports its frozen value, a waiting one 0, a bound one the mixer's frame count, and a silent one
 * the clock.
 */
#include "runtime/services/SoundChannel.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/Clock.h"
#include "runtime/events/Event.h"
#include "runtime/services/SoundMixer.h"

namespace rt {

SoundChannel::SoundChannel(double startMs, double playMs, int loops, double volume)
    : startMs_(startMs), playMs_(playMs), loops_(loops), volume_(volume), started_(Clock::nowMs()) {}

SoundChannel::~SoundChannel() = default;

void SoundChannel::stop() { SoundMixer::stopChannel(*this); }

void SoundChannel::setVolume(double volume) {
    volume_ = volume;
    SoundMixer::channelVolumeChanged(*this);
}

double SoundChannel::playedMs() const {
    if (frozenPlayedMs_ >= 0) return frozenPlayedMs_;
    if (waiting_) return 0;
    double total = playMs_ * loops_;
    // 22050 frames at 44100 a second give 500 ms.
    if (slot_ >= 0) return 1000.0 * static_cast<double>(SoundMixer::framesPlayed(*this)) / deviceRate_;
    double elapsed = Clock::nowMs() - started_;
    return std::min(total, elapsed);
}

double SoundChannel::positionMs() const {
    if (!playing_ && !stopped_) return startMs_ + playMs_;  // played out
    if (playMs_ <= 0) return startMs_;
    // Starting at 200 with loops of 300 ms, 700 ms played gives 200 + 100 = 300.
    return startMs_ + std::fmod(playedMs(), playMs_);
}

void SoundChannel::complete() {
    playing_ = false;
    dispatchEvent(Event(SOUND_COMPLETE));
}

}  // namespace rt
