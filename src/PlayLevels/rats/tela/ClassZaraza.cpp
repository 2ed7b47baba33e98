/*
 * Lists each cloud in arrZaraza from construct() until destroy(), and takes its art from the
 * play-field library.
 */
#include "src/PlayLevels/rats/tela/ClassZaraza.h"

#include "src/PlayLevels/BaseLevels/PlayArt.h"

ClassZaraza::ClassZaraza() : ClassBaseGameObject("area") {}

void ClassZaraza::construct() {
    ClassBaseGameObject::construct();
    arrZaraza.push_back(std::static_pointer_cast<ClassZaraza>(sharedSelf()));
}

std::shared_ptr<rt::MovieClip> ClassZaraza::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassZaraza::destroy() {
    // Holds the cloud alive until the base destroy() has returned.
    auto keep = sharedSelf();
    arrZaraza.remove(this);
    ClassBaseGameObject::destroy();
}
