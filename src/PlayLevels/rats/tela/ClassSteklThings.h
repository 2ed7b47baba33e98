#pragma once
// Glass furniture: televisions, baths, lamps, panes.
#include "src/PlayLevels/rats/tela/ClassSteklo.h"

class ClassSteklThings : public ClassSteklo {
public:
    using ClassSteklo::ClassSteklo;
};
