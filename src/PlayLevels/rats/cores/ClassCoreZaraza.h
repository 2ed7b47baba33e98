#pragma once
// The infection vial: bursts at its first contact into three infection puffs; a rat it hits is
// infected and the burst moves halfway towards it.
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"

class ClassCoreZaraza : public ClassBaseBomb {
public:
    ClassCoreZaraza() : ClassBaseBomb("zaraza") {}

    std::shared_ptr<rt::MovieClip> blast;
    bool isNeedBlast = false;
    // The body of its first contact, recorded at the begin-contact.
    std::weak_ptr<ClassBaseBody> bodyTouched;

    void construct() override;
    void setBeginContact(ClassBaseBody* other, b2Contact* contact) override;
    void update() override;
    void destroy() override;

private:
    bool burst_ = false;
};
