#pragma once
// A static level picture ("picStat..."): drawn above the ground pieces and beneath the rats, or,
// for "picStat14", above the smoke. When a level starts it hides the ground pieces it covers.
#include <memory>
#include <vector>

#include "src/Tela/ClassBaseGameObject.h"
#include "src/Tela/ObjectRegistry.h"

class ClassStatPic : public ClassBaseGameObject {
public:
    using ClassBaseGameObject::ClassBaseGameObject;

    void construct() override;
    void destroy() override;

    // Hides every ground piece of the level whose bounds overlap a static picture's, except under
    // the pictures that never hide ground. The display only: the pieces still collide.
    static void setUnvisiblePol();
    static const ObjectRegistry<ClassStatPic>& list() { return arrStatPic; }

private:
    static inline ObjectRegistry<ClassStatPic> arrStatPic;
};
