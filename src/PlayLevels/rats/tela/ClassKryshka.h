#pragma once
// A pot's lid: metal that the bottom plate of the ground treats as a lid.
#include "src/PlayLevels/rats/tela/ClassMetal.h"

class ClassKryshka : public ClassMetal {
public:
    using ClassMetal::ClassMetal;
    bool isLid() const override { return true; }
};
