#pragma once
// Asset holder of the structure library: the screens' art (main menu, level select, dialogs).
// init() loads it; "init" (rt::Event::INIT) follows on a later frame; getAssetClass(name) then hands
// out its classes by exact linkage name, or nothing after the trace
// "*Error*: There is no definition of class '<name>'".
#include "runtime/art/ArtLibraryLoader.h"

class ApplicationAssetsStructur : public rt::ArtLibraryLoader {
public:
    ApplicationAssetsStructur();
};
