/*
 * Adds one-time impact sounds per material and a delayed fade to the base core, with contacts
 * driving the first and afterFirstContact() the second.
 */
#include "src/PlayLevels/rats/cores/ClassStrikeCore.h"

#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/rats/tela/ClassDoska.h"
#include "src/PlayLevels/rats/tela/ClassMetal.h"
#include "src/PlayLevels/rats/tela/ClassStena.h"
#include "src/Tela/ClassPol.h"
#include "src/shell/ControlSounds.h"

void ClassStrikeCore::construct() {
    ClassBaseCore::construct();
    arrPhysicParam = {6, 0.3, 0.2};
    setParentSprite(ClassLayers::spriteForCores);
    setUnvisibleKontur();
}

void ClassStrikeCore::setBeginContact(ClassBaseBody* other, b2Contact* contact) {
    ClassBaseCore::setBeginContact(other, contact);
    // The flag is passed by reference and set before the sound is requested, so later contacts
    // with the same material stay quiet.
    auto once = [](bool& done, const char* sound) {
        if (done) return;
        done = true;
        ControlSounds::playSound(sound);
    };
    if (dynamic_cast<ClassMetal*>(other))
        once(isSoundMetal, "yadro");
    else if (dynamic_cast<ClassPol*>(other) || dynamic_cast<ClassStena*>(other))
        once(isSoundGround, "beton");
    else if (dynamic_cast<ClassDoska*>(other))
        once(isSoundWood, "derevo");
}

void ClassStrikeCore::afterFirstContact() {
    // The countdown comes last in the test, so timerLive drops only while the timer is allowed and
    // no fade has begun. From 200, calls 1 to 199 return and the 200th starts the fade.
    if (!isAllowTimer || fading_ || --timerLive > 0) return;
    fading_ = true;
    setLowAlpha(true, 0.08);
}
