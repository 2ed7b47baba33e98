/*
 * Lets a rat roll by undoing the rotation lock that ClassRatRun sets in init and while following a
 * smell.
 */
#include "src/PlayLevels/rats/tela/ClassRatCircle.h"

#include "src/PlayLevels/rats/tela/ClassPartMyshelovka.h"

void ClassRatCircle::init() {
    ClassRatRun::init();
    if (body) body->SetFixedRotation(false);
}

void ClassRatCircle::setFR() {
    if (!body) return;
    auto last = contactObject.lock();
    // A rat moving at 0.5 or faster stays locked until it slows, unless its latest partner is a
    // trap jaw.
    if (speedBody < 0.5 || dynamic_cast<ClassPartMyshelovka*>(last.get())) body->SetFixedRotation(false);
}
