#pragma once
// The panel's button for the gas canister core.
#include "src/PlayLevels/rats/Panel/ClassBaseButCore.h"
#include "src/PlayLevels/rats/cores/ClassCoreGaz.h"

class ClassButGaz : public ClassBaseButCore {
public:
    ClassButGaz() : ClassBaseButCore("g", [] { return ClassBaseGameObject::create<ClassCoreGaz>(); }) {}
};
