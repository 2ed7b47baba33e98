#pragma once
// The stone: a heavy core that knocks things over; it fades away 51 updates after its first
// contact and nearly stops when it touches a jar.
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"

class ClassCoreStown : public ClassBaseBomb {
public:
    ClassCoreStown() : ClassBaseBomb("t_stone") {}

    bool isWasContact = false;
    int pauseWaitAfterContact = 50;
    bool isContactStakan = false;
    b2Vec2 lastVelocity{0, 0};

    void construct() override;
    void setBeginContact(ClassBaseBody* other, b2Contact* contact) override;
    void update() override;

private:
    bool fading_ = false;
};
