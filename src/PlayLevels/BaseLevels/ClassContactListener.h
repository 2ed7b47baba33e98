#pragma once
// Passes each of the engine's four contact callbacks to both game bodies of the contact: first to
// the body of fixture A with B as partner, then to B with A.
#include <box2d/box2d.h>

class ClassContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
};
