#pragma once
// An invisible body that only ground pieces and lids touch: a hidden bottom plate welded into an
// object, which stands on the ground while rats and cores pass through it.
#include "src/Tela/ClassMultiShape.h"

class ClassContPol : public ClassMultiShape {
public:
    using ClassMultiShape::ClassMultiShape;
    void construct() override;
    bool shouldCollide(ClassBaseBody* other) override;
};
