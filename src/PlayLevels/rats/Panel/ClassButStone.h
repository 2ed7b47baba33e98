#pragma once
// The panel's button for the stone core.
#include "src/PlayLevels/rats/Panel/ClassBaseButCore.h"
#include "src/PlayLevels/rats/cores/ClassCoreStown.h"

class ClassButStone : public ClassBaseButCore {
public:
    ClassButStone() : ClassBaseButCore("s", [] { return ClassBaseGameObject::create<ClassCoreStown>(); }) {}
};
