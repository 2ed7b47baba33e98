#pragma once
// A pickle jar: glass that leaves one splash where it broke.
#include "src/PlayLevels/rats/tela/ClassSteklThings.h"

class ClassSteklLyap : public ClassSteklThings {
public:
    using ClassSteklThings::ClassSteklThings;
    void setBreak(int pause = 0) override;
};
