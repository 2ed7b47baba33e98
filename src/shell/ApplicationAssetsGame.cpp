/*
 * Points the shared art library loader at the game art.
 */
#include "src/shell/ApplicationAssetsGame.h"

ApplicationAssetsGame::ApplicationAssetsGame() : rt::ArtLibraryLoader("art/game.xml") {}
