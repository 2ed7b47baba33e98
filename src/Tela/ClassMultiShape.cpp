/*
 * Gathers the shapes before the base class call, adding the box only if arrShapes is still empty.
 */
#include "src/Tela/ClassMultiShape.h"

void ClassMultiShape::createPhysicShape() {
    setFilter(2, 2);
    setShapeMulti();
    if (arrShapes.empty()) setShapeBox(width(), height());
    ClassDestroyTelo::createPhysicShape();
    SetAngularDampingZero();
}
