#include "src/PlayLevels/rats/tela/ClassStopSmoke.h"

#include "src/PlayLevels/BaseLevels/PlayArt.h"

ClassStopSmoke::ClassStopSmoke(std::string name) : ClassLevelObject(std::move(name)) {}

void ClassStopSmoke::construct() {
    ClassLevelObject::construct();
    arrPhysicParam = {1, 0.5, 0.3};
    setVisible(false);
}

std::shared_ptr<rt::MovieClip> ClassStopSmoke::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}
