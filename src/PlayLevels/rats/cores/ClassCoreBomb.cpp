/*
 * Drives a bomb from solver reports: a solved contact stores the other body and the point, the
 * next update joins the two, and a countdown begun by the first contact ends in the explosion. The
 * joined bodies are kept in arrContactObject, which is the link between sticking and exploding.
 * After the blast begins, new contacts are ignored and the update only waits for the clip to end.
 */
#include "src/PlayLevels/rats/cores/ClassCoreBomb.h"

#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/shell/ControlSounds.h"

namespace {
bool hasLabel(const rt::MovieClip& clip, const std::string& label) {
    for (const auto& l : clip.currentLabels())
        if (l.name == label) return true;
    return false;
}
}  // namespace

void ClassCoreBomb::construct() {
    ClassBaseBomb::construct();
    arrPhysicParam = {1.8, 0.5, 0.3};
    setDestroy(true, 500, false, 2);
    isFindPointContact = true;
    blast = PlayArt::copy(PlayArt::Library::PlayField, "blast");
    if (blast) {
        blast->gotoAndStop(1);
        blast->setScaleX(1.5);
        blast->setScaleY(1.5);
    }
}

void ClassCoreBomb::setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) {
    ClassBaseBomb::setPostSolveContact(other, contact, impulse);
    if (isBlast || !other || !contact) return;
    isContact = true;
    isContactWas = true;
    lastContactBody = std::static_pointer_cast<ClassBaseBody>(other->sharedSelf());
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Overwrites the previous report, so of several contacts solved in one step only the last one
    // is joined.
    lastContactPoint = wm.points[0];
}

void ClassCoreBomb::stick() {
    auto other = lastContactBody.lock();
    if (other && other->body && body) {
        b2World* world = ClassBasePhysicLevel::world();
        // Puts the body's origin on the contact point, so the joint anchor below is the bomb's own
        // origin and the angle is kept.
        body->SetTransform(lastContactPoint, body->GetAngle());
        b2RevoluteJointDef def;
        def.Initialize(body, other->body, lastContactPoint);
        // With the limit on and both angles 0, the revolute joint can't turn and acts as a weld.
        def.enableLimit = true;
        def.lowerAngle = 0;
        def.upperAngle = 0;
        // The joined pair stops colliding, so it sends no further solver reports that would stick
        // it again.
        def.collideConnected = false;
        if (world) world->CreateJoint(&def);
        arrContactObject.push_back(other);
        ControlSounds::loadAndPlay("joint", 1, 1);
        if (auto* object = dynamic_cast<ClassLevelObject*>(other.get())) object->setBombJoint();
    }
    if (movie && hasLabel(*movie, "blast")) movie->gotoAndPlay("blast");
}

void ClassCoreBomb::explode() {
    isBlast = true;
    if (blast) {
        blast->setX(x());
        blast->setY(y());
        if (auto layer = parent()) layer->addChild(blast);
        blast->setVisible(true);
        blast->gotoAndPlay(1);
    }
    if (movie) {
        movie->stop();
        movie->setVisible(false);
    }
    isDestroyAfterGiveOskolok = false;
    isReadyToGiveFragments = true;
    ControlSounds::loadAndPlay("взрыв", 1, 1);
    // The effect starts from the last contact point, not from the bomb's current position. Bodies
    // that are gone by now, or aren't level objects, are skipped.
    std::vector<b2Vec2> points{lastContactPoint};
    for (const auto& weak : arrContactObject)
        if (auto object = std::dynamic_pointer_cast<ClassLevelObject>(weak.lock())) object->setEffectFromBomb(points);
}

void ClassCoreBomb::update() {
    // Sticking moves and joins bodies, which the engine allows only outside its step: the walk.
    if (isContact) {
        isContact = false;
        stick();
    }
    ClassBaseBomb::update();
    if (blast && isBlast && blast->currentFrame() >= blast->totalFrames()) isLive = false;
    if (isBlast) return;
    if (movie && movie->currentFrameLabel() == "пип") ControlSounds::loadAndPlay("пип", 1, 0.4);
    // The count starts in the update that handles the first contact: 20 becomes 19 there and -1 in
    // the 21st update, which explodes. Later contacts don't restart it.
    if (isContactWas && --pauseAfterContact < 0) explode();
}

void ClassCoreBomb::destroy() {
    auto keep = sharedSelf();
    if (blast) {
        blast->stop();
        if (blast->parent()) blast->parent()->removeChild(blast.get());
    }
    arrContactObject.clear();
    ClassBaseBomb::destroy();
}
