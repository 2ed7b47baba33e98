/*
 * Points the shared art library loader at the interface art.
 */
#include "src/shell/ApplicationAssetsInterface.h"

ApplicationAssetsInterface::ApplicationAssetsInterface() : rt::ArtLibraryLoader("art/interface.xml") {}
