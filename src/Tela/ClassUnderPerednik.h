#pragma once
// A picture under the front ("pic_underper..."): stays among the objects without a layer.
#include "src/Tela/ClassBaseGameObject.h"

class ClassUnderPerednik : public ClassBaseGameObject {
public:
    using ClassBaseGameObject::ClassBaseGameObject;
};
