/*
 * Decides for the engine whether two fixtures may form a contact, by mapping each to its game body
 * and asking both.
 */
#include "src/PlayLevels/BaseLevels/ClassContactFilter.h"

#include "runtime/app/Runtime.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/Tela/ClassBaseBody.h"

ClassBaseBody* ClassContactFilter::owner(b2Body* body) {
    return body ? reinterpret_cast<ClassBaseBody*>(body->GetUserData().pointer) : nullptr;
}

bool ClassContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    rt::Runtime::keepAnswering();  // a step among many overlapping bodies may take long
    // Once the frame counts as hopeless, refusing pairs keeps new contacts from adding work to the
    // step.
    if (ClassBaseLevel::frameHopeless()) return false;
    return ShouldCollide2(owner(fixtureA->GetBody()), owner(fixtureB->GetBody()));
}

bool ClassContactFilter::ShouldCollide2(ClassBaseBody* a, ClassBaseBody* b) {
    return a && b && a->shouldCollide(b) && b->shouldCollide(a);
}
