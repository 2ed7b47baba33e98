#pragma once
// The standing rat: fixed rotation; coughs and dies in gas, hops toward a cheese it smells, hops
// out of fire.
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"

class ClassRatRun : public ClassBaseRat {
public:
    using ClassBaseRat::ClassBaseRat;

    double forseJump = 0;
    bool isContactDown = false;
    int pauseAfterContact = 0;
    int xCoursJump = 1;
    bool isStartJump = false;

    void init() override;
    void update() override;
    void setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) override;
    void setJumpFromFire() override;
    // Hops toward the cheese when upright, slow and on ground long enough.
    void setJump();
    // Frees the rotation of a rolling rat; nothing here.
    virtual void setFR() {}
    // Turns the body 7 degrees nearer upright (straight up within 14); returns the rotation shown
    // before the turn, in whole degrees.
    int turnUpright();
};
