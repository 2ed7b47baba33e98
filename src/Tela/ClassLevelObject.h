#pragma once
// The base of every gameplay body: default physics values [1, 0.5, 0.3], bodies that barely move
// are stopped, and the two hooks through which a sticky bomb acts on what it sticks to. A sensor
// that a contact begins with pushes the body away from it (and a bomb's sensor breaks it), and so
// does a fired older bomb projectile whose first pause is over (isBreakFromSensor off: never broken).
#include <vector>

#include "src/Tela/ClassMultiShape.h"

class ClassLevelObject : public ClassMultiShape {
public:
    using ClassMultiShape::ClassMultiShape;

    bool isBreakFromSensor = true;

    void construct() override;
    void setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) override;
    void setBeginContact(ClassBaseBody* other, b2Contact* contact) override;
    // A sticky bomb that stuck to this body exploded; points[0] is its contact point in metres.
    virtual void setEffectFromBomb(const std::vector<b2Vec2>& points) {}
    // A sticky bomb has just stuck to this body.
    virtual void setBombJoint() {}
    void update() override;
};
