/*
 * Splits the burst of a vial between the contact callback and update. The callback records the
 * body touched, asks for the physics to be switched off and sets isNeedBlast; the next update
 * moves the vial, plays the blast, makes the puffs and infects a rat. The vial itself stays alive,
 * hidden, until the blast clip reaches its last frame.
 */
#include "src/PlayLevels/rats/cores/ClassCoreZaraza.h"

#include <cmath>

#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/PlayLevels/rats/cores/ClassSmokeZaraza.h"
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/shell/ControlSounds.h"

void ClassCoreZaraza::construct() {
    ClassBaseBomb::construct();
    arrPhysicParam = {1.8, 0.7, 0.1};
    setDestroy(true, 1, false, 2);
    blast = PlayArt::copy(PlayArt::Library::PlayField, "blast");
    if (blast) blast->gotoAndStop(1);
}

void ClassCoreZaraza::setBeginContact(ClassBaseBody* other, b2Contact* contact) {
    ClassBaseBomb::setBeginContact(other, contact);
    // Covers the whole time after the first contact: before the burst, after it, and while the
    // switched-off body waits for the end of the step.
    if (isNeedBlast || burst_ || isSwitchedOff()) return;
    if (other) {
        bodyTouched = std::static_pointer_cast<ClassBaseBody>(other->sharedSelf());
        contactObject = bodyTouched;
    }
    switchOffBodyAfterStep();
    isNeedBlast = true;
}

void ClassCoreZaraza::update() {
    if (blast && burst_ && blast->currentFrame() >= blast->totalFrames()) isLive = false;
    if (isNeedBlast) {
        isNeedBlast = false;
        burst_ = true;
        // Empty if the body touched was no rat or has been destroyed; the burst then stays where
        // the vial is.
        auto rat = std::dynamic_pointer_cast<ClassBaseRat>(bodyTouched.lock());
        if (rat) {
            // The midpoint is rounded to whole units: 100 and 131 give 115.5, which becomes 116.
            double nx = std::floor((x() + rat->x()) / 2 + 0.5), ny = std::floor((y() + rat->y()) / 2 + 0.5);
            setPosition(nx, ny);
        }
        if (blast) {
            blast->setScaleX(0.3);
            blast->setScaleY(0.3);
            blast->setX(x());
            blast->setY(y());
            // The blast goes into the layer beside the vial, so hiding the vial's own art leaves
            // it visible.
            if (auto layer = parent()) layer->addChild(blast);
            blast->gotoAndPlay(1);
        }
        if (movie) movie->setVisible(false);
        isDestroyAfterGiveOskolok = false;
        isReadyToGiveFragments = true;
        ControlSounds::loadAndPlay("steklo_5", 1, 0.5);
        for (int i = 0; i < 3; ++i) {
            auto puff = ClassBaseGameObject::create<ClassSmokeZaraza>();
            if (auto layer = parent()) layer->addChild(puff);
            puff->setPosition(x(), y());
            puff->initSmoke(std::static_pointer_cast<ClassBaseGameObject>(sharedSelf()), 4, false, 2);
            ClassBaseLevel::arrNewObjectGame.push_back(puff);
            if (rat) rat->setZaraza();
        }
    }
    // Runs last, so the flags set by the burst are already in place for the base update.
    ClassBaseBomb::update();
}

void ClassCoreZaraza::destroy() {
    auto keep = sharedSelf();
    if (blast) {
        blast->stop();
        if (blast->parent()) blast->parent()->removeChild(blast.get());
    }
    ClassBaseBomb::destroy();
}
