#pragma once
// A body whose shapes come from the marker clips of its art, or one box of its size when the art
// has none. It keeps no angular damping, whatever its document says.
#include "src/Tela/ClassDestroyTelo.h"

class ClassMultiShape : public ClassDestroyTelo {
public:
    using ClassDestroyTelo::ClassDestroyTelo;
    void createPhysicShape() override;
};
