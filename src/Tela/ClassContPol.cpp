/*
 * Hides the body once built and accepts ClassPol kinds or lids, refusing null.
 */
#include "src/Tela/ClassContPol.h"

#include "src/Tela/ClassPol.h"

void ClassContPol::construct() {
    ClassMultiShape::construct();
    setVisible(false);
}

bool ClassContPol::shouldCollide(ClassBaseBody* other) {
    return other && (dynamic_cast<ClassPol*>(other) != nullptr || other->isLid());
}
