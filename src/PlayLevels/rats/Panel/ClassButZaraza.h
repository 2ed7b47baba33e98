#pragma once
// The panel's button for the infection vial core.
#include "src/PlayLevels/rats/Panel/ClassBaseButCore.h"
#include "src/PlayLevels/rats/cores/ClassCoreZaraza.h"

class ClassButZaraza : public ClassBaseButCore {
public:
    ClassButZaraza() : ClassBaseButCore("z", [] { return ClassBaseGameObject::create<ClassCoreZaraza>(); }) {}
};
