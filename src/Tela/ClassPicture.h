#pragma once
// A plain picture ("picture..."): stays among the objects without a layer, above the background.
#include "src/Tela/ClassBaseGameObject.h"

class ClassPicture : public ClassBaseGameObject {
public:
    using ClassBaseGameObject::ClassBaseGameObject;
};
