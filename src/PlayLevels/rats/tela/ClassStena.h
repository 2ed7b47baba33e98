#pragma once
// A wall: static unless its document gives a density; cracks above 500, breaks above 1000.
#include "src/Tela/ClassLevelObject.h"

class ClassStena : public ClassLevelObject {
public:
    explicit ClassStena(std::string name = "");
    void construct() override;
};
