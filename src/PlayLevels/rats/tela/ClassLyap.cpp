/*
 * Shows a splash once: construct starts its clip and queues it in arrNewObjectGame, and update
 * ends its life at the last frame.
 */
#include "src/PlayLevels/rats/tela/ClassLyap.h"

#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"

ClassLyap::ClassLyap() : ClassBaseGameObject("lyap") {}

void ClassLyap::construct() {
    ClassBaseGameObject::construct();
    if (movie) movie->play();
    ClassBaseLevel::arrNewObjectGame.push_back(std::static_pointer_cast<ClassBaseGameObject>(sharedSelf()));
}

std::shared_ptr<rt::MovieClip> ClassLyap::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassLyap::update() {
    ClassBaseGameObject::update();
    // Without art there is nothing to wait for, so the first update ends it.
    if (!movie || movie->currentFrame() >= movie->totalFrames()) isLive = false;
}
