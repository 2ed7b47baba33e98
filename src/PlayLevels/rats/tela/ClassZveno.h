#pragma once
// A chain link, drawn in the chain layer; joint markers tie it to its neighbours.
#include "src/Tela/ClassMultiShape.h"

class ClassZveno : public ClassMultiShape {
public:
    explicit ClassZveno(std::string name = "");
    void construct() override;
};
