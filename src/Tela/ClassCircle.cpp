/*
 * Sets the filter and circle before ClassPol continues the shape work.
 */
#include "src/Tela/ClassCircle.h"

void ClassCircle::createPhysicShape() {
    setFilter(7, 6);
    setShapeCircle(width());
    ClassPol::createPhysicShape();
}
