/*
 * Builds a chain link with all three physics parameters zero and moves it to the chain layer.
 */
#include "src/PlayLevels/rats/tela/ClassZveno.h"

#include "src/PlayLevels/BaseLevels/ClassLayers.h"

ClassZveno::ClassZveno(std::string name) : ClassMultiShape(std::move(name)) {}

void ClassZveno::construct() {
    ClassMultiShape::construct();
    arrPhysicParam = {0, 0, 0};
    setParentSprite(ClassLayers::spriteForZveno);
}
