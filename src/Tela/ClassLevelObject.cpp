/*
 * Adds bomb and sensor reactions to the damage handling of the base classes. Both contact
 * callbacks return at once when isBreak is already set, so a broken body takes no more damage or
 * pushes; otherwise the base class handles the contact first. Each update then clears the
 * remaining linear velocity of a body slower than 0.05.
 */
#include "src/Tela/ClassLevelObject.h"

#include <cmath>

#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/rats/cores/ClassBombCore.h"
#include "src/PlayLevels/rats/tela/ClassSensor.h"

void ClassLevelObject::construct() {
    ClassMultiShape::construct();
    arrPhysicParam = {1, 0.5, 0.3};
}

void ClassLevelObject::setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) {
    if (isBreak) return;
    ClassMultiShape::setPostSolveContact(other, contact, impulse);
    if (!isBreakFromSensor) return;
    auto* bomb = dynamic_cast<ClassBombCore*>(other);
    if (bomb && bomb->nameSensor == "bomb" && !bomb->isOnLevel && bomb->pauseFirstContact < 0) setBreak();
}

void ClassLevelObject::setBeginContact(ClassBaseBody* other, b2Contact* contact) {
    if (isBreak) return;
    ClassMultiShape::setBeginContact(other, contact);
    auto* sensor = dynamic_cast<ClassSensor*>(other);
    if (!sensor) return;
    if (isBreakFromSensor && sensor->userData == "bomb") setBreak();
    // Pushed away from the sensor, an impulse of length 2 at the centre of mass.
    double dx = (x() - sensor->x()) / ClassBasePhysicLevel::m_physScale;
    double dy = (y() - sensor->y()) / ClassBasePhysicLevel::m_physScale;
    double length = std::hypot(dx, dy);
    // Coincident centres give length 0 and so no direction; the test also rejects NaN, and
    // infinity is caught beside it. For dx = 3 and dy = 4, length is 5 and the impulse is (1.2,
    // 1.6).
    if (!body || !(length > 0) || !std::isfinite(length)) return;
    body->ApplyLinearImpulseToCenter(b2Vec2(float(2 * dx / length), float(2 * dy / length)), true);
}

void ClassLevelObject::update() {
    ClassMultiShape::update();
    if (body && speedBody < 0.05) body->SetLinearVelocity(b2Vec2(0, 0));
}
