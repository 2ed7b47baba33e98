#pragma once
// Turns a class of the sound library into a playable sound: the class carries a synthesis recipe,
// rendered once per recipe and shared afterwards (a sound is immutable; every play gets its own
// channel, so sharing the samples changes nothing audible). In a window the rendering runs on the
// background sound worker, so the start-up does not wait for it.
#include <memory>
#include <string>

namespace rt {
class ArtLibraryLoader;
class Sound;
}  // namespace rt

class SoundLibrarySounds {
public:
    // nullptr when the library lacks the name (the holder traces it), the class is not a sound,
    // or its recipe does not render (traced).
    static std::shared_ptr<const rt::Sound> make(const rt::ArtLibraryLoader& holder, const std::string& name);
    static void clearCache();
};
