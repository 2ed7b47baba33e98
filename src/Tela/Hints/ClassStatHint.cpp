/*
 * Sets up the level's static hints and fades them together: each one registers in construct, and
 * the static hide calls setLowAlpha on every registered hint without removing it from the list.
 */
#include "src/Tela/Hints/ClassStatHint.h"

#include "src/PlayLevels/BaseLevels/ClassLayers.h"

int ClassStatHint::frameForLevel(int level) {
    switch (level) {
        case 3: return 2;
        case 7: return 3;
        case 14: return 4;
        case 22: return 5;
        default: return 1;
    }
}

void ClassStatHint::construct() {
    ClassBaseGameObject::construct();
    arrStatHint.push_back(std::static_pointer_cast<ClassStatHint>(sharedSelf()));
    if (movie) movie->gotoAndStop(frameForLevel(ClassBaseLevel::numLevel));
    setMouseEnabled(false);
    setMouseChildren(false);
    setParentSprite(ClassLayers::spriteForHint);
}

void ClassStatHint::hide() {
    for (const auto& hint : arrStatHint) hint->setLowAlpha(true);
}

void ClassStatHint::destroy() {
    // Keeps the hint alive through the base destroy after the registry lets go.
    auto keep = sharedSelf();
    arrStatHint.remove(this);
    ClassBaseGameObject::destroy();
}
