#pragma once
// A triangular ground piece: one triangle of its own size (apex at the top centre), then any
// markers of its art.
#include "src/Tela/ClassPol.h"

class ClassTriangle : public ClassPol {
public:
    using ClassPol::ClassPol;
    void createPhysicShape() override;
};
