#pragma once
// The sticky bomb: sticks rigidly to whatever it touches (a locked pivot at the contact point),
// and 20 updates after the first contact blows up, acting on every body it stuck to; it then
// shows the "blast" clip until its last frame. It has no blast radius.
#include <memory>
#include <vector>

#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"

class ClassCoreBomb : public ClassBaseBomb {
public:
    ClassCoreBomb() : ClassBaseBomb("t_bomb") {}

    std::shared_ptr<rt::MovieClip> blast;
    bool isContact = false, isContactWas = false, isBlast = false;
    int pauseAfterContact = 20;
    std::vector<std::weak_ptr<ClassBaseBody>> arrContactObject;
    // The latest solved contact: the other body and the point, in metres.
    std::weak_ptr<ClassBaseBody> lastContactBody;
    b2Vec2 lastContactPoint{0, 0};

    void construct() override;
    void setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) override;
    void update() override;
    void destroy() override;

private:
    void stick();
    void explode();
};
