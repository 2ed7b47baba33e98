#pragma once
// A front picture ("pic_per..."): stays among the objects without a layer, above the background.
#include "src/Tela/ClassBaseGameObject.h"

class ClassPerednik : public ClassBaseGameObject {
public:
    using ClassBaseGameObject::ClassBaseGameObject;
};
