/*
 * Gives a wall zero density and a strength of 1000, after base setup.
 */
#include "src/PlayLevels/rats/tela/ClassStena.h"

ClassStena::ClassStena(std::string name) : ClassLevelObject(std::move(name)) {}

void ClassStena::construct() {
    ClassLevelObject::construct();
    arrPhysicParam = {0, 0.4, 0.2};
    setDestroy(true, 1000, true, 2);
}
