#pragma once
// Asset holder of the intro library: the sponsor intro "lumbrixintro".
// init() loads it; "init" (rt::Event::INIT) follows on a later frame; getAssetClass(name) then hands
// out its classes by exact linkage name, or nothing after the trace
// "*Error*: There is no definition of class '<name>'".
#include "runtime/art/ArtLibraryLoader.h"

class ApplicationAssetsIntro : public rt::ArtLibraryLoader {
public:
    ApplicationAssetsIntro();
};
