/*
 * Builds the asset holder whose art library is described by "art/editor.xml".
 */
#include "src/shell/ApplicationAssetsKonstructor.h"

ApplicationAssetsKonstructor::ApplicationAssetsKonstructor() : rt::ArtLibraryLoader("art/editor.xml") {}
