#pragma once
// Asset holder of the preload library: the preload clip "preLoader".
// init() loads it; "init" (rt::Event::INIT) follows on a later frame; getAssetClass(name) then hands
// out its classes by exact linkage name, or nothing after the trace
// "*Error*: There is no definition of class '<name>'".
#include "runtime/art/ArtLibraryLoader.h"

class ApplicationAssetsPreload : public rt::ArtLibraryLoader {
public:
    ApplicationAssetsPreload();
    // Drops the library at the hand-over; from then on nothing is found.
    using rt::ArtLibraryLoader::destroy;
};
