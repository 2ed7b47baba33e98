#pragma once
// The cheese: lands, waits, then gives off aroma puffs that lure rats for 151 updates and fades; a
// rat that touches it eats it at once.
#include "runtime/events/Event.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"

class ClassCoreChees : public ClassBaseBomb {
public:
    ClassCoreChees() : ClassBaseBomb("t_chees") {}

    int timerLive = 150, pauseSmoke = 1, timerSmoke = 0, timeJoint = 0, waitEating = 0;
    bool isContact0 = false, isContact = false, isContactRats = false, isCanSmoke = false, isNoSmoke = false;
    // The rat it touched, recorded at the begin-contact (the end-contact comes only after the step).
    std::weak_ptr<ClassBaseBody> ratTouched;

    void construct() override;
    void init() override;
    void setBeginContact(ClassBaseBody* other, b2Contact* contact) override;
    void setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) override;
    void update() override;
    void destroy() override;

private:
    void onLandingFrame(rt::Event& e);
    void onEatingFrame(rt::Event& e);
    bool landingListening_ = false, eatingListening_ = false;
    bool fadingOut_ = false;
};
