/*
 * Runs a burning patch from construct to destroy. Construction lists the patch in the shared
 * arrFire, starts its flame and keeps a handle to the endless crackle; destruction uses that
 * handle to silence it before leaving the list and handing over to the base class.
 */
#include "src/PlayLevels/rats/tela/ClassFire.h"

#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/shell/ClassSoundCompleted.h"
#include "src/shell/ControlSounds.h"

ClassFire::ClassFire(std::string name) : ClassBaseGameObject(std::move(name)) {}

void ClassFire::construct() {
    ClassBaseGameObject::construct();
    arrFire.push_back(std::static_pointer_cast<ClassFire>(sharedSelf()));
    setParentSprite(ClassLayers::spriteFire);
    if (movie)
        if (auto flame = std::dynamic_pointer_cast<rt::MovieClip>(movie->getChildByName("f"))) flame->gotoAndPlay(2);
    // Loops for as long as the level lasts (0 loops means endless).
    soundFire = ControlSounds::loadAndPlay("fire", 0, 0.4);
}

std::shared_ptr<rt::MovieClip> ClassFire::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassFire::destroy() {
    // Keeps the object alive to the end of this method, whatever references are dropped on the
    // way.
    auto keep = sharedSelf();
    if (soundFire) soundFire->stop();
    soundFire.reset();
    arrFire.remove(this);
    ClassBaseGameObject::destroy();
}
