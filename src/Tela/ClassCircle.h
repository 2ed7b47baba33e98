#pragma once
// A circular ground piece: one circle of its width as diameter, then any markers of its art.
#include "src/Tela/ClassPol.h"

class ClassCircle : public ClassPol {
public:
    using ClassPol::ClassPol;
    void createPhysicShape() override;
};
