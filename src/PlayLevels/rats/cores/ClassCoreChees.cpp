/*
 * Takes a cheese through two possible paths, both started by contact callbacks and carried on by
 * update. Touching something other than a rat makes it sleep, wait for a frame listener to find it
 * at rest, then give off puffs until its timer runs out and it fades. Touching a rat ends the
 * physics, moves the cheese to the rat and lets a second frame listener end its life. The
 * listening flags and the contact flags keep a stage from being started twice.
 */
#include "src/PlayLevels/rats/cores/ClassCoreChees.h"

#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/PlayLevels/rats/cores/ClassAromat.h"
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/shell/ControlSounds.h"

void ClassCoreChees::construct() {
    ClassBaseBomb::construct();
    arrPhysicParam = {1.8, 0.7, 0.1};
    if (movie)
        if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(movie->getChildByName("c"))) c->stop();
}

void ClassCoreChees::init() {
    ClassBaseBomb::init();
    if (body) body->SetAngularDamping(10);
}

void ClassCoreChees::setBeginContact(ClassBaseBody* other, b2Contact* contact) {
    ClassBaseBomb::setBeginContact(other, contact);
    // Only the first rat counts; further touches, by it or another, change nothing.
    if (!dynamic_cast<ClassBaseRat*>(other) || isContactRats) return;
    // The end-contact of this pair comes only when the body is switched off after the step, so
    // the rat is recorded here.
    ratTouched = std::static_pointer_cast<ClassBaseBody>(other->sharedSelf());
    contactObject = ratTouched;
    switchOffBodyAfterStep();
    isContactRats = true;
    setLowAlpha(false, 0.1);
}

void ClassCoreChees::setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) {
    // Once a rat has it, even the base handling of solver reports is skipped, so the cheese can't
    // start to land.
    if (isContactRats || isSwitchedOff()) return;
    ClassBaseBomb::setPostSolveContact(other, contact, impulse);
    if (!isContact && !dynamic_cast<ClassBaseRat*>(other)) isContact0 = true;
}

void ClassCoreChees::update() {
    ClassBaseBomb::update();
    if (body) {
        auto rat = std::dynamic_pointer_cast<ClassBaseRat>(ratTouched.lock());
        if (rat) {
            // Eating replaces landing: the landing watch must end, as the body it tests is
            // destroyed next.
            if (landingListening_) {
                removeEventListener(rt::Event::ENTER_FRAME, this, &ClassCoreChees::onLandingFrame);
                landingListening_ = false;
            }
            destroyBody();
            setX(rat->x());
            setY(rat->y());
            rat->eat();
            waitEating = 0;
            eatingListening_ = true;
            addEventListener(rt::Event::ENTER_FRAME, this, &ClassCoreChees::onEatingFrame);
        }
    }
    if (body && isContact0 && !isContact) {
        auto other = contactObject.lock();
        // If the touched body is gone, isContact0 stays set and the next update tries again.
        if (other && other->body) {
            // Box2D clears the velocity of a body put to sleep, so the cheese stops where it
            // landed.
            body->SetAwake(false);
            isContact = true;
            timeJoint = 0;
            landingListening_ = true;
            addEventListener(rt::Event::ENTER_FRAME, this, &ClassCoreChees::onLandingFrame);
            if (movie)
                if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(movie->getChildByName("c"))) c->play();
            ControlSounds::playSound("сыр", 0.5);
        }
    }
    if (isCanSmoke && !isNoSmoke) {
        // With a pause of 1 the timer reaches 2 on the second update, so puffs come every other
        // update: 75 in a full run of 151.
        if (++timerSmoke > pauseSmoke) {
            timerSmoke = 0;
            auto puff = ClassBaseGameObject::create<ClassAromat>();
            if (auto layer = parent()) layer->addChild(puff);
            puff->setPosition(x(), y() - 2);
            puff->initAromat(std::static_pointer_cast<ClassCoreChees>(sharedSelf()));
            ClassBaseLevel::arrNewObjectGame.push_back(puff);
        }
        if (--timerLive < 0) {
            isNoSmoke = true;
            if (!fadingOut_) {
                fadingOut_ = true;
                setLowAlpha(true, 0.05);
            }
        }
    }
}

void ClassCoreChees::onLandingFrame(rt::Event&) {
    // The first 15 frames only wait. From the 16th on the speed is tested, and a cheese still
    // moving at 1 m/s or more is tested again on the next frame.
    if (++timeJoint < 16) return;
    if (!body) return;
    body->SetAwake(true);
    if (body->GetLinearVelocity().Length() < 1) {
        isCanSmoke = true;
        landingListening_ = false;
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassCoreChees::onLandingFrame);
    }
}

void ClassCoreChees::onEatingFrame(rt::Event&) {
    // The first frame only counts; the second ends the cheese.
    if (++waitEating >= 2) {
        eatingListening_ = false;
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassCoreChees::onEatingFrame);
        isLive = false;
    }
}

void ClassCoreChees::destroy() {
    auto keep = sharedSelf();
    // Both listeners are bound to this object, so they are removed whichever stage it had reached.
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassCoreChees::onLandingFrame);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassCoreChees::onEatingFrame);
    landingListening_ = eatingListening_ = false;
    ClassBaseBomb::destroy();
}
