/*
 * Runs a bomb in three stages spread over updates: a begin-contact sets isContact, the next update
 * explodes, and later updates wait for the blast clip to finish. The callback only records the
 * hit, because bodies can't be created or destroyed inside the world step.
 */
#include "src/PlayLevels/rats/cores/ClassBombCore.h"

#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/rats/tela/ClassSensor.h"
#include "src/shell/ControlSounds.h"

void ClassBombCore::construct() {
    ClassBaseCore::construct();
    arrPhysicParam = {0.5, 1, 0};
    isDestroyAfterGiveOskolok = false;
    setParentSprite(ClassLayers::spriteForCores);
    setUnvisibleKontur();
    if (movie) blast = std::dynamic_pointer_cast<rt::MovieClip>(movie->getChildByName("blast"));
    if (blast) {
        blast->gotoAndStop(1);
        blast->setVisible(false);
    }
}

void ClassBombCore::setBeginContact(ClassBaseBody* other, b2Contact* contact) {
    ClassBaseCore::setBeginContact(other, contact);
    // The pause is still 0 after 30 updates, so a contact can count from the 31st on. One that
    // began earlier and merely lasts is not reported again.
    if (isContact || isBlast || pauseFirstContact >= 0) return;
    isContact = true;
    pointBlast = getPosition();
}

void ClassBombCore::update() {
    // Comes before explode, so the sensor made in one update lives until the next.
    dropSensor();
    ClassBaseCore::update();
    if (isBlast) {
        if (!blast || blast->currentFrame() >= blast->totalFrames()) isLive = false;
        return;
    }
    if (isContact) explode();
}

void ClassBombCore::explode() {
    isContact = false;
    // Set before the extra step below, in which the bomb's own body still exists: contacts begun
    // there must not start a second blast.
    isBlast = true;
    auto holder = parent();
    double size = width() * 1.3;
    sensor = ClassBaseGameObject::create<ClassSensor>();
    sensor->userData = nameSensor;
    if (holder) holder->addChild(sensor);
    sensor->setPosition(x(), y());
    sensor->setSize(size, size);
    sensor->init();
    sensor->setVisible(false);
    ClassBasePhysicLevel::stepWorldBy(1.0 / 60);
    ControlSounds::playSound("yaBomb");
    if (blast) {
        // The clip was found inside movie; moving it to the holder keeps it visible when movie is
        // hidden.
        if (holder) holder->addChild(blast);
        blast->setX(pointBlast.x);
        blast->setY(pointBlast.y);
        blast->setVisible(true);
        blast->gotoAndPlay(1);
    }
    if (movie) movie->setVisible(false);
    destroyBody();
}

void ClassBombCore::dropSensor() {
    if (!sensor) return;
    // Moving the pointer out leaves sensor empty, so a repeated call does nothing.
    auto s = std::move(sensor);
    s->destroy();
    if (s->parent()) s->parent()->removeChild(s.get());
}

void ClassBombCore::destroy() {
    auto keep = sharedSelf();
    dropSensor();
    if (blast) {
        blast->stop();
        if (blast->parent()) blast->parent()->removeChild(blast.get());
        blast.reset();
    }
    ClassBaseCore::destroy();
}
