#include "src/Tela/ClassDecor.h"

#include <random>

#include "src/PlayLevels/BaseLevels/ClassLayers.h"

namespace {
double defaultRandom() {
    static std::mt19937 r(std::random_device{}());
    return std::uniform_real_distribution<double>(0, 1)(r);
}
}  // namespace

void ClassDecor::construct() {
    ClassBaseGameObject::construct();
    setParentSprite(ClassLayers::spriteForDecor);
}

void ClassDecor::init() {
    ClassBaseGameObject::init();
    if (!movie || movie->numChildren() == 0) return;
    if (auto first = std::dynamic_pointer_cast<rt::MovieClip>(movie->getChildAt(0))) {
        double r = random ? random() : defaultRandom();
        first->gotoAndStop(r > 0.5 ? 2 : 1);
    }
}
