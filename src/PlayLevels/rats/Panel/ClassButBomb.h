#pragma once
// The panel's button for the sticky bomb core.
#include "src/PlayLevels/rats/Panel/ClassBaseButCore.h"
#include "src/PlayLevels/rats/cores/ClassCoreBomb.h"

class ClassButBomb : public ClassBaseButCore {
public:
    ClassButBomb() : ClassBaseButCore("b", [] { return ClassBaseGameObject::create<ClassCoreBomb>(); }) {}
};
