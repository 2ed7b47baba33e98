/*
 * Builds the asset holder whose art library is described by "art/playfield.xml".
 */
#include "src/shell/ApplicationAssetsZ.h"

ApplicationAssetsZ::ApplicationAssetsZ() : rt::ArtLibraryLoader("art/playfield.xml") {}
