#pragma once
// A glass jar: shelters the rats inside it from smoke and smell, and slows stones.
#include <memory>
#include <vector>

#include "src/PlayLevels/rats/tela/ClassSteklThings.h"
#include "src/Tela/ObjectRegistry.h"

class ClassStakan : public ClassSteklThings {
public:
    // Every live glass jar.
    static inline ObjectRegistry<ClassStakan> arrStakan;

    using ClassSteklThings::ClassSteklThings;
    void construct() override;
    void destroy() override;
};
