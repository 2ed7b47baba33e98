/*
 * Runs a trap as a sequence of states around one hinge. init makes two jaws and locks them
 * together; the first update that finds isContact on a jaw replaces the lock with a motor, and
 * once timerStart runs out a lock replaces the motor. Each swap calls destroyJoint and then
 * setJoint, because setJoint overwrites the joint pointer without freeing the old hinge.
 */
#include "src/PlayLevels/rats/tela/ClassMyshelovka.h"

#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/PlayLevels/rats/tela/ClassPartMyshelovka.h"

namespace {
constexpr double kScale = ClassBasePhysicLevel::m_physScale;
}

ClassMyshelovka::ClassMyshelovka(std::string name) : ClassBaseGameObject(std::move(name)) {}

ClassMyshelovka::~ClassMyshelovka() = default;

std::shared_ptr<rt::MovieClip> ClassMyshelovka::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassMyshelovka::init() {
    ClassBaseGameObject::init();
    auto* level = parent();
    auto makeJaw = [&](const char* art, const char* marker) {
        auto jaw = ClassBaseGameObject::create<ClassPartMyshelovka>(art);
        // The trap's own position serves when the marker or the parent is absent.
        rt::Point at{x(), y()};
        if (movie)
            if (auto m = movie->getChildByName(marker); m && level)
                at = level->globalToLocal(m->localToGlobal({0, 0}));
        jaw->setPosition(at.x, at.y, rotation());
        if (level) level->addChild(jaw);
        jaw->init();
        return jaw;
    };
    partM1 = makeJaw("down", "downM");
    partM2 = makeJaw("up", "upM");
    setJoint(true, false);
    // The markers are children of this movie, so it may go only after both jaws have been placed.
    if (movie) removeChild(movie.get());
    setParentSprite(ClassLayers::spriteFire);
    ClassBaseGameObject::init();
}

void ClassMyshelovka::setJoint(bool limit, bool motor) {
    joint = nullptr;
    if (!partM1 || !partM2 || !partM1->body || !partM2->body) return;
    b2World* world = ClassBasePhysicLevel::world();
    if (!world || world->IsLocked()) return;
    // The jaw's own origin is the fallback when its art has no "mm1" marker.
    rt::Point hinge{partM1->x(), partM1->y()};
    if (partM1->movie)
        if (auto m = partM1->movie->getChildByName("mm1"); m && partM1->parent())
            hinge = partM1->parent()->globalToLocal(m->localToGlobal({0, 0}));
    pJoint.Set(float(hinge.x / kScale), float(hinge.y / kScale));
    b2RevoluteJointDef def;
    // Initialize takes the present angle between the jaws as zero, so the 0 to 0 limit holds them
    // in whatever pose they have at this moment, open or shut.
    def.Initialize(partM1->body, partM2->body, pJoint);
    def.lowerAngle = 0;
    def.upperAngle = 0;
    def.enableLimit = limit;
    // Keeps the two jaws colliding with each other although they are joined.
    def.collideConnected = true;
    def.enableMotor = motor;
    def.motorSpeed = -50;
    def.maxMotorTorque = 80;
    joint = static_cast<b2RevoluteJoint*>(world->CreateJoint(&def));
}

void ClassMyshelovka::destroyJoint() {
    // A jaw that left the play took the hinge with it; nothing more is destroyed or made then.
    if (!joint) return;
    if (b2World* world = ClassBasePhysicLevel::world()) world->DestroyJoint(joint);
    joint = nullptr;
}

void ClassMyshelovka::update() {
    ClassBaseGameObject::update();
    bool jawsHere = partM1 && partM2 && partM1->body && partM2->body && joint;
    if (!isStartWas && partM1 && partM2 && (partM1->isContact || partM2->isContact)) {
        // Set even when a jaw's body or the hinge is gone, so the trap gets one chance to spring
        // and does not try again.
        isStartWas = true;
        if (jawsHere) {
            destroyJoint();
            setJoint(false, true);
            isMovieSh = true;
        }
    }
    if (isMovieSh) {
        // The countdown starts in the triggering update, taking 80 to 79; it reaches -1, and the
        // lock, 80 updates after that one.
        if (--timerStart < 0) {
            isMovieSh = false;
            if (partM1->body && partM2->body && joint) {
                destroyJoint();
                setJoint(true, false);
            }
        }
    }
}

void ClassMyshelovka::destroy() {
    joint = nullptr;  // the jaws' bodies take the hinge with them
    partM1.reset();
    partM2.reset();
    ClassBaseGameObject::destroy();
}
