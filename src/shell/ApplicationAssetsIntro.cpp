/*
 * Points the shared art library loader at the intro art.
 */
#include "src/shell/ApplicationAssetsIntro.h"

ApplicationAssetsIntro::ApplicationAssetsIntro() : rt::ArtLibraryLoader("art/intro.xml") {}
