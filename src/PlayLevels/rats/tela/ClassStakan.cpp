/*
 * Keeps arrStakan in step with each jar's life: construct() adds it, destroy() removes it.
 */
#include "src/PlayLevels/rats/tela/ClassStakan.h"

void ClassStakan::construct() {
    ClassSteklThings::construct();
    arrStakan.push_back(std::static_pointer_cast<ClassStakan>(sharedSelf()));
}

void ClassStakan::destroy() {
    auto keep = sharedSelf();
    arrStakan.remove(this);
    ClassSteklThings::destroy();
}
