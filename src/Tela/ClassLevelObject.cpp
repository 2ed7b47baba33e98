#include "src/Tela/ClassLevelObject.h"

void ClassLevelObject::construct() {
    ClassMultiShape::construct();
    arrPhysicParam = {1, 0.5, 0.3};
}

void ClassLevelObject::setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) {
    if (isBreak) return;
    ClassMultiShape::setPostSolveContact(other, contact, impulse);
}

void ClassLevelObject::setBeginContact(ClassBaseBody* other, b2Contact* contact) {
    if (isBreak) return;
    ClassMultiShape::setBeginContact(other, contact);
}

void ClassLevelObject::update() {
    ClassMultiShape::update();
    if (body && speedBody < 0.05) body->SetLinearVelocity(b2Vec2(0, 0));
}
