/*
 * Shows a small clip that ignores the mouse and runs its update() on each frame event; construct()
 * adds that frame listener and destroy() removes it before the base teardown.
 */
#include "src/PlayLevels/rats/ClassSled.h"

#include "src/PlayLevels/BaseLevels/PlayArt.h"

void ClassSled::construct() {
    ClassBaseGameObject::construct();
    setScaleX(0.8);
    setScaleY(0.8);
    setMouseEnabled(false);
    setMouseChildren(false);
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassSled::onFrame);
}

std::shared_ptr<rt::MovieClip> ClassSled::getCopyMovie(const std::string&) {
    return PlayArt::copy(PlayArt::Library::PlayField, "sled");
}

void ClassSled::destroy() {
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassSled::onFrame);
    ClassBaseGameObject::destroy();
}
