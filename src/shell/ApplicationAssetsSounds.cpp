/*
 * Builds the "art/sounds.xml" holder, passing "sound" for its missing-name trace.
 */
#include "src/shell/ApplicationAssetsSounds.h"

ApplicationAssetsSounds::ApplicationAssetsSounds() : rt::ArtLibraryLoader("art/sounds.xml", "sound") {}
