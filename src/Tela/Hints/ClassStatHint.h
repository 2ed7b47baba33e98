#pragma once
// A static hint picture ("statH"): its frame is chosen by the level number (levels 1, 3, 7, 14 and
// 22 have frames 1 to 5, any other level frame 1); fully visible until the first aim, when it fades
// out over the level's updates and ends.
#include <memory>
#include <vector>

#include "src/Tela/ClassBaseGameObject.h"
#include "src/Tela/ObjectRegistry.h"

class ClassStatHint : public ClassBaseGameObject {
public:
    static inline ObjectRegistry<ClassStatHint> arrStatHint;

    using ClassBaseGameObject::ClassBaseGameObject;

    void construct() override;
    void destroy() override;
    static void hide();
    static int frameForLevel(int level);
};
