#pragma once
// Metal: pots, safes, strips. It never breaks, not even at a bomb. A strip thinner than 6 pixels
// is hidden but still collides.
#include "src/Tela/ClassLevelObject.h"

class ClassMetal : public ClassLevelObject {
public:
    explicit ClassMetal(std::string name = "");
    void construct() override;
    void init() override;
};
