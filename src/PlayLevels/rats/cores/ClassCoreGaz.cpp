/*
 * Releases gas from a canister for a limited time, counted in updates whether or not it touches
 * anything. Contact decides how long the gap between puffs is, and the first one starts the hiss.
 * When time runs out, die stops the gas and the sound and starts the fade.
 */
#include "src/PlayLevels/rats/cores/ClassCoreGaz.h"

#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/rats/cores/ClassNewSmoke.h"
#include "src/shell/ClassSoundCompleted.h"
#include "src/shell/ControlSounds.h"

void ClassCoreGaz::construct() {
    ClassBaseBomb::construct();
    arrPhysicParam = {1.8, 0.2, 0.2};
    arrGaz.push_back(std::static_pointer_cast<ClassCoreGaz>(sharedSelf()));
}

void ClassCoreGaz::setBeginContact(ClassBaseBody* other, b2Contact* contact) {
    ClassBaseBomb::setBeginContact(other, contact);
    if (isShipStart) return;
    isShipStart = true;
    soundShip = ControlSounds::loadAndPlay("ship", 0, 0.25);
}

void ClassCoreGaz::update() {
    // At 4 the fifth update puffs. At 500 none comes, since the timer can't pass 301 in a
    // lifetime; it still runs, so a canister 4 or more updates old puffs as soon as it touches
    // something.
    pauseSmoke = isContactExist ? 4 : 500;
    ClassBaseBomb::update();
    if (!isShowSmoke) return;
    if (++timerSmoke > pauseSmoke) {
        timerSmoke = 0;
        auto puff = ClassBaseGameObject::create<ClassNewSmoke>();
        if (ClassLayers::spriteSmoke) ClassLayers::spriteSmoke->addChild(puff);
        puff->setPosition(x(), y());
        puff->initSmoke(std::static_pointer_cast<ClassBaseGameObject>(sharedSelf()), 1);
        ClassBaseLevel::arrNewObjectGame.push_back(puff);
    }
    if (--timerLive < 0) die();
}

void ClassCoreGaz::die() {
    isShowSmoke = false;
    setLowAlpha(true, 0.01);
    if (soundShip) {
        soundShip->stop();
        soundShip.reset();
    }
}

void ClassCoreGaz::setDieAll() {
    // Walks a copy, so a change to the registry during the loop can't disturb it.
    auto list = arrGaz;
    for (const auto& gaz : list) gaz->die();
}

void ClassCoreGaz::destroy() {
    auto keep = sharedSelf();
    arrGaz.remove(this);
    if (soundShip) {
        soundShip->stop();
        soundShip.reset();
    }
    ClassBaseBomb::destroy();
}
