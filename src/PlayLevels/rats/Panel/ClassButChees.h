#pragma once
// The panel's button for the cheese core.
#include "src/PlayLevels/rats/Panel/ClassBaseButCore.h"
#include "src/PlayLevels/rats/cores/ClassCoreChees.h"

class ClassButChees : public ClassBaseButCore {
public:
    ClassButChees() : ClassBaseButCore("c", [] { return ClassBaseGameObject::create<ClassCoreChees>(); }) {}
};
