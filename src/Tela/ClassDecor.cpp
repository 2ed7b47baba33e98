/*
 * Assigns the decoration to the decor layer, then at init stops its art's first child on frame 1
 * or 2 if that is a movie clip.
 */
#include "src/Tela/ClassDecor.h"


#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/shell/GameRandom.h"


void ClassDecor::construct() {
    ClassBaseGameObject::construct();
    setParentSprite(ClassLayers::spriteForDecor);
}

void ClassDecor::init() {
    ClassBaseGameObject::init();
    if (!movie || movie->numChildren() == 0) return;
    if (auto first = std::dynamic_pointer_cast<rt::MovieClip>(movie->getChildAt(0))) {
        first->gotoAndStop(GameRandom::next() > 0.5 ? 2 : 1);
    }
}
