#pragma once
// Knives: metal that rats pass through and are impaled on when they stand inside its rectangle.
#include <memory>
#include <vector>

#include "src/PlayLevels/rats/tela/ClassMetal.h"
#include "src/Tela/ObjectRegistry.h"

class ClassKnifes : public ClassMetal {
public:
    // Every live knife.
    static inline ObjectRegistry<ClassKnifes> arrKnifes;

    using ClassMetal::ClassMetal;
    void construct() override;
    void destroy() override;
};
