#include "src/PlayLevels/BaseLevels/ClassContactFilter.h"

#include "src/Tela/ClassBaseBody.h"

ClassBaseBody* ClassContactFilter::owner(b2Body* body) {
    return body ? reinterpret_cast<ClassBaseBody*>(body->GetUserData().pointer) : nullptr;
}

bool ClassContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return ShouldCollide2(owner(fixtureA->GetBody()), owner(fixtureB->GetBody()));
}

bool ClassContactFilter::ShouldCollide2(ClassBaseBody* a, ClassBaseBody* b) {
    return a && b && a->shouldCollide(b) && b->shouldCollide(a);
}
