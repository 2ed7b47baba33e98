#pragma once
// The older bomb projectile ("coreBomb"). Nothing places or fires it; it keeps its physics values
// and ignores solver reports, and its sensor blast is not built.
#include "src/PlayLevels/rats/cores/ClassBaseCore.h"

class ClassBombCore : public ClassBaseCore {
public:
    ClassBombCore() : ClassBaseCore("coreBomb") {}

    void construct() override;
    void setPostSolveContact(ClassBaseBody*, b2Contact*, const b2ContactImpulse*) override {}
};
