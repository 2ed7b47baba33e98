/*
 * Keeps arrSmZar in step with the puff's life by adding it after the base construction and
 * removing it before the base teardown.
 */
#include "src/PlayLevels/rats/cores/ClassSmokeZaraza.h"

void ClassSmokeZaraza::construct() {
    ClassNewSmoke::construct();
    arrSmZar.push_back(std::static_pointer_cast<ClassSmokeZaraza>(sharedSelf()));
}

void ClassSmokeZaraza::destroy() {
    // Holds a reference so that the puff outlives its removal from the registry.
    auto keep = sharedSelf();
    arrSmZar.remove(this);
    ClassNewSmoke::destroy();
}
