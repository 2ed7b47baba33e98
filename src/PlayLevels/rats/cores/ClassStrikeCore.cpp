#include "src/PlayLevels/rats/cores/ClassStrikeCore.h"

#include "src/PlayLevels/BaseLevels/ClassLayers.h"

void ClassStrikeCore::construct() {
    ClassBaseCore::construct();
    arrPhysicParam = {6, 0.3, 0.2};
    setParentSprite(ClassLayers::spriteForCores);
    setUnvisibleKontur();
}
