#include "src/PlayLevels/rats/tela/ClassKnifes.h"

void ClassKnifes::construct() {
    ClassMetal::construct();
    arrKnifes.push_back(std::static_pointer_cast<ClassKnifes>(sharedSelf()));
}

void ClassKnifes::destroy() {
    auto keep = sharedSelf();
    std::erase_if(arrKnifes, [this](const auto& knife) { return knife.get() == this; });
    ClassMetal::destroy();
}
