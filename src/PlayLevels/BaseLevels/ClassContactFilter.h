#pragma once
// The world's only collision filter: two fixtures may touch only when both engine bodies carry a
// game body and each one's shouldCollide accepts the other. Category and mask bits are not used.
#include <box2d/box2d.h>

class ClassBaseBody;

class ClassContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    static bool ShouldCollide2(ClassBaseBody* a, ClassBaseBody* b);
    // The game body an engine body carries, or nullptr.
    static ClassBaseBody* owner(b2Body* body);
};
