#pragma once
// A static level picture ("picStat..."): drawn above the ground pieces and beneath the rats, or,
// for "picStat14", above the smoke. When a level starts it hides the ground pieces it covers.
#include <memory>
#include <vector>

#include "src/Tela/ClassBaseGameObject.h"

class ClassStatPic : public ClassBaseGameObject {
public:
    using ClassBaseGameObject::ClassBaseGameObject;

    void construct() override;
    void destroy() override;

    // Hides every ground piece of the level whose bounds overlap a static picture's, except under
    // the pictures that never hide ground. The display only: the pieces still collide.
    static void setUnvisiblePol();
    static const std::vector<std::shared_ptr<ClassStatPic>>& list() { return arrStatPic; }

private:
    static inline std::vector<std::shared_ptr<ClassStatPic>> arrStatPic;
};
