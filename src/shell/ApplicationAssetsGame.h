#pragma once
// Asset holder of the game library: the default clip of every body and the editor's panel.
// init() loads it; "init" (rt::Event::INIT) follows on a later frame; getAssetClass(name) then hands
// out its classes by exact linkage name, or nothing after the trace
// "*Error*: There is no definition of class '<name>'".
#include "runtime/art/ArtLibraryLoader.h"

class ApplicationAssetsGame : public rt::ArtLibraryLoader {
public:
    ApplicationAssetsGame();
};
