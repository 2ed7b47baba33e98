/*
 * Builds the asset holder whose art library is described by "art/structure.xml".
 */
#include "src/shell/ApplicationAssetsStructur.h"

ApplicationAssetsStructur::ApplicationAssetsStructur() : rt::ArtLibraryLoader("art/structure.xml") {}
