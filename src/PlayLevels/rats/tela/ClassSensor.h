#pragma once
// A sensor body made from "konturC": it reports contacts and pushes nothing. Its tag says what it is.
#include <string>

#include "src/Tela/ClassMultiShape.h"

class ClassSensor : public ClassMultiShape {
public:
    ClassSensor();
    std::string userData;
    void construct() override;
};
