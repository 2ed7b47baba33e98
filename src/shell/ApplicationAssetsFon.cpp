/*
 * Points the shared art library loader at the background art.
 */
#include "src/shell/ApplicationAssetsFon.h"

ApplicationAssetsFon::ApplicationAssetsFon() : rt::ArtLibraryLoader("art/background.xml") {}
