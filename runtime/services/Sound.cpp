/*
 * Makes sounds from PCM data or from a recipe. Either way a shared Core holds the samples, and
 * plays are passed on to SoundMixer.
 */
#include "runtime/services/Sound.h"

#include "runtime/core/Trace.h"
#include "runtime/services/SoundCore.h"
#include "runtime/services/SoundMixer.h"
#include "runtime/services/SoundWorker.h"

namespace rt {

Sound::Sound(SoundData data) : core_(std::make_shared<Core>()) {
    // The null device buffer leaves the conversion to deviceBuffer().
    core_->finish(std::make_shared<const SoundData>(Core::checked(std::move(data))), nullptr);
}

std::shared_ptr<const Sound> Sound::fromRecipe(std::string recipe, std::function<void(const std::string&)> failed) {
    std::shared_ptr<Sound> sound(new Sound());
    sound->core_ = std::make_shared<Core>();
    // Recipe and callback must be set before queue(), since the worker may read them at once.
    sound->core_->recipe = std::move(recipe);
    sound->core_->failed = std::move(failed);
    if (!sound->core_->queue(false)) sound->core_->render(false);
    return sound;
}

bool Sound::ready() const { return core_->ready(); }

const SoundData& Sound::data() const { return core_->data(); }

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) const {
    return SoundMixer::play(*this, startMs, loops, volume);
}

}  // namespace rt
