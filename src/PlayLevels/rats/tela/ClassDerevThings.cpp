/*
 * Runs the board's own init() first, then sets criticEn, so 100 stands.
 */
#include "src/PlayLevels/rats/tela/ClassDerevThings.h"

void ClassDerevThings::init() {
    ClassDoska::init();
    criticEn = 100;
}
