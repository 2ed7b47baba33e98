#pragma once
// Asset holder of the sound library: every effect and the music track, as synthesis recipes.
// init() loads it; "init" (rt::Event::INIT) follows on a later frame; getAssetClass(name) then hands
// out its classes by exact linkage name, or nothing after the trace
// "*Error*: There is no definition of sound '<name>'".
#include "runtime/art/ArtLibraryLoader.h"

class ApplicationAssetsSounds : public rt::ArtLibraryLoader {
public:
    ApplicationAssetsSounds();
};
