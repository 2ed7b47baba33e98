#pragma once
// A metal roof.
#include "src/PlayLevels/rats/tela/ClassMetal.h"

class ClassKrysha : public ClassMetal {
public:
    using ClassMetal::ClassMetal;
};
