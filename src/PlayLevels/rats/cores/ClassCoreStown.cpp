/*
 * Reacts to contacts in the following update: any first contact starts the countdown to the fade,
 * and a touch of ClassStakan brakes the stone once.
 */
#include "src/PlayLevels/rats/cores/ClassCoreStown.h"

#include "src/PlayLevels/rats/tela/ClassStakan.h"

void ClassCoreStown::construct() {
    ClassBaseBomb::construct();
    arrPhysicParam = {1.8, 0.3, 0.1};
}

void ClassCoreStown::setBeginContact(ClassBaseBody* other, b2Contact* contact) {
    ClassBaseBomb::setBeginContact(other, contact);
    isWasContact = true;
    if (dynamic_cast<ClassStakan*>(other)) isContactStakan = true;
}

void ClassCoreStown::update() {
    ClassBaseBomb::update();
    if (isWasContact && !fading_) {
        if (--pauseWaitAfterContact < 0) {
            fading_ = true;
            setLowAlpha(true, 0.05);
        }
    }
    if (!body) return;
    lastVelocity = body->GetLinearVelocity();
    if (isContactStakan) {
        isContactStakan = false;
        // Keeps a twentieth of the speed: 10 m/s becomes 0.5. lastVelocity still holds the speed
        // before braking.
        body->SetLinearVelocity(0.05f * lastVelocity);
    }
}
