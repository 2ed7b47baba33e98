/*
 * Sets the filter and a display-sized box before the base builds.
 */
#include "src/Tela/ClassBox.h"

void ClassBox::createPhysicShape() {
    setFilter(2, 2);
    setShapeBox(width(), height());
    ClassBaseBody::createPhysicShape();
}
