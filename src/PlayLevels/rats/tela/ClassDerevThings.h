#pragma once
// Wooden furniture: a board that breaks above 100.
#include "src/PlayLevels/rats/tela/ClassDoska.h"

class ClassDerevThings : public ClassDoska {
public:
    using ClassDoska::ClassDoska;
    void init() override;
};
