/*
 * Builds the asset holder whose art library is described by "art/preload.xml".
 */
#include "src/shell/ApplicationAssetsPreload.h"

ApplicationAssetsPreload::ApplicationAssetsPreload() : rt::ArtLibraryLoader("art/preload.xml") {}
