#include "src/PlayLevels/rats/cores/ClassBombCore.h"

#include "src/PlayLevels/BaseLevels/ClassLayers.h"

void ClassBombCore::construct() {
    ClassBaseCore::construct();
    arrPhysicParam = {0.5, 1, 0};
    isDestroyAfterGiveOskolok = false;
    setParentSprite(ClassLayers::spriteForCores);
    setUnvisibleKontur();
}
