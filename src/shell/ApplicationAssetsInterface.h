#pragma once
// Asset holder of the interface library: menu bars, toggles, panels and banners.
// init() loads it; "init" (rt::Event::INIT) follows on a later frame; getAssetClass(name) then hands
// out its classes by exact linkage name, or nothing after the trace
// "*Error*: There is no definition of class '<name>'".
#include "runtime/art/ArtLibraryLoader.h"

class ApplicationAssetsInterface : public rt::ArtLibraryLoader {
public:
    ApplicationAssetsInterface();
};
