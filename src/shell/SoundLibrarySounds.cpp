/*
 * Finds the recipe of a named class and serves its sound from one process-wide map, making it on
 * the first request. While the worker runs, the sound may be handed out before its rendering has
 * finished; otherwise the caller waits for the render. Emptying the map leaves sounds still held
 * elsewhere alive.
 */
#include "src/shell/SoundLibrarySounds.h"

#include <map>

#include "runtime/art/ArtLibraryLoader.h"
#include "runtime/core/Trace.h"
#include "runtime/services/Sound.h"
#include "runtime/services/SoundSynth.h"
#include "runtime/services/SoundWorker.h"

namespace {
std::map<std::string, std::shared_ptr<const rt::Sound>>& cache() {
    static std::map<std::string, std::shared_ptr<const rt::Sound>> sounds;
    return sounds;
}
}  // namespace

std::shared_ptr<const rt::Sound> SoundLibrarySounds::make(const rt::ArtLibraryLoader& holder, const std::string& name) {
    rt::ArtClass cls = holder.getAssetClass(name);
    if (!cls || !cls.isSound()) return nullptr;
    const std::string& recipe = cls.soundRecipe();
    // The key is the recipe text, so two names with the same recipe share one sound.
    if (auto it = cache().find(recipe); it != cache().end()) return it->second;
    if (rt::SoundWorker::running()) {
        // Rendered in the background; a recipe that does not play is reported when found out.
        auto sound = rt::Sound::fromRecipe(recipe, [name](const std::string& why) { rt::trace("sound '" + name + "' does not render: " + why); });
        cache()[recipe] = sound;
        return sound;
    }
    std::string error;
    auto data = rt::SoundSynth::render(recipe, &error);
    // A failed render is not stored, so the next request for the recipe tries and traces again.
    if (!data) {
        rt::trace("sound '" + name + "' does not render: " + error);
        return nullptr;
    }
    auto sound = std::make_shared<const rt::Sound>(std::move(*data));
    cache()[recipe] = sound;
    return sound;
}

void SoundLibrarySounds::clearCache() { cache().clear(); }
