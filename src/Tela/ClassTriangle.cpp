/*
 * Sets the triangle before the inherited step looks for marker shapes.
 */
#include "src/Tela/ClassTriangle.h"

void ClassTriangle::createPhysicShape() {
    setFilter(7, 6);
    setShapeTriangle(*this);
    ClassPol::createPhysicShape();
}
