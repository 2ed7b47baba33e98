#include "src/PlayLevels/rats/cores/ClassSmokeZaraza.h"

void ClassSmokeZaraza::construct() {
    ClassNewSmoke::construct();
    arrSmZar.push_back(std::static_pointer_cast<ClassSmokeZaraza>(sharedSelf()));
}

void ClassSmokeZaraza::destroy() {
    auto keep = sharedSelf();
    for (auto it = arrSmZar.begin(); it != arrSmZar.end(); ++it)
        if (it->get() == this) {
            arrSmZar.erase(it);
            break;
        }
    ClassNewSmoke::destroy();
}
