/*
 * Keeps the shared arrKnifes in step with each knife's life, from construct to destroy.
 */
#include "src/PlayLevels/rats/tela/ClassKnifes.h"

void ClassKnifes::construct() {
    ClassMetal::construct();
    arrKnifes.push_back(std::static_pointer_cast<ClassKnifes>(sharedSelf()));
}

void ClassKnifes::destroy() {
    auto keep = sharedSelf();
    arrKnifes.remove(this);
    ClassMetal::destroy();
}
