/*
 * Plays one sound on its own channel and fades its volume frame by frame. play() opens the channel
 * and listens for its completion, which runs the same stop() a caller can use. setVolume() only
 * aims a ramp; onEnterFrame() then moves the volume until endRamp() takes the frame listener off.
 */
#include "src/shell/ClassSoundCompleted.h"

#include <cmath>

#include "runtime/services/Sound.h"
#include "runtime/services/SoundChannel.h"

ClassSoundCompleted::ClassSoundCompleted(std::shared_ptr<const rt::Sound> sound, std::string nameSound)
    : sound_(std::move(sound)), nameSound_(std::move(nameSound)) {}

// The channel's listener was registered with this object, so it must come off before the object
// goes.
ClassSoundCompleted::~ClassSoundCompleted() { unhookChannel(); }

void ClassSoundCompleted::unhookChannel() {
    if (soundChanel_ && channelListener_) soundChanel_->removeEventListener(rt::SoundChannel::SOUND_COMPLETE, channelListener_);
    channelListener_ = 0;
}

void ClassSoundCompleted::play(int loops, double volume, double startMs) {
    curVolume_ = volume;
    if (loops == 0) loops = 99999;
    // Never two plays of one object at once.
    unhookChannel();
    if (soundChanel_) soundChanel_->stop();
    soundChanel_.reset();
    if (!sound_) return;
    soundChanel_ = sound_->play(startMs, loops, volume);
    if (!soundChanel_) return;  // no free channel: the play is skipped
    channelListener_ = soundChanel_->addEventListener(rt::SoundChannel::SOUND_COMPLETE, this,
                                                      &ClassSoundCompleted::onChannelComplete);
    isSoundPlay_ = true;
}

void ClassSoundCompleted::setVolume(double target, double step) {
    if (!isSoundPlay_) return;
    step_ = step;
    needVolume_ = target;
    lastAmplitudeValue_ = std::abs(curVolume_ - target);
    coursVolume_ = curVolume_ > target ? -1 : 1;
    // A ramp already running is only re-aimed, so the frame listener is added once.
    if (!ramping_) {
        ramping_ = true;
        addEventListener(rt::Event::ENTER_FRAME, this, &ClassSoundCompleted::onEnterFrame);
    }
}

void ClassSoundCompleted::onEnterFrame(rt::Event&) {
    curVolume_ += step_ * coursVolume_;
    amplitudeValue_ = std::abs(curVolume_ - needVolume_);
    // With the target equal to the present volume, say 0.5, the first frame steps to 0.51; the
    // distance grows from 0 to 0.01, so 0.5 is restored and the ramp ends.
    if (amplitudeValue_ > lastAmplitudeValue_) {
        curVolume_ = needVolume_;
        if (soundChanel_) soundChanel_->setVolume(curVolume_);
        endRamp();
        return;
    }
    if (soundChanel_) soundChanel_->setVolume(curVolume_);
    lastAmplitudeValue_ = amplitudeValue_;
}

void ClassSoundCompleted::endRamp() {
    if (!ramping_) return;
    ramping_ = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassSoundCompleted::onEnterFrame);
}

void ClassSoundCompleted::onChannelComplete(rt::Event&) { stop(); }

void ClassSoundCompleted::stop() {
    // Unhooked first, so nothing the channel dispatches while stopping can re-enter this method.
    unhookChannel();
    endRamp();
    isSoundCompleted_ = true;
    isSoundPlay_ = false;
    if (soundChanel_) soundChanel_->stop();
}

void ClassSoundCompleted::destroy() {
    endRamp();
    unhookChannel();
    if (soundChanel_) soundChanel_->stop();
    isSoundPlay_ = false;
    soundChanel_.reset();
    // With the sound released, a later play() returns before asking for a channel.
    sound_.reset();
    nameSound_.clear();
    isSoundCompleted_ = false;
}
