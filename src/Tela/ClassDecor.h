#pragma once
// A decoration ("decor..."): drawn beneath every other play layer, showing one of two looks chosen
// at random once, at init.
#include "src/Tela/ClassBaseGameObject.h"

class ClassDecor : public ClassBaseGameObject {
public:
    using ClassBaseGameObject::ClassBaseGameObject;
    void construct() override;
    void init() override;
};
