/*
 * Gives the cores their shared life: a registry entry and layer at construction, a fixed mass at
 * init, knock sounds on contact and a deferred way out of the physics. Contact callbacks run
 * inside the world step, so they play sounds, set flags or queue work, and the change to the body
 * itself waits until the step is over. The update moves the sound pause on by one.
 */
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"


#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/PlayLevels/rats/cores/ClassCoreBomb.h"
#include "src/PlayLevels/rats/cores/ClassCoreChees.h"
#include "src/PlayLevels/rats/cores/ClassCoreGaz.h"
#include "src/PlayLevels/rats/cores/ClassCoreStown.h"
#include "src/PlayLevels/rats/cores/ClassCoreZaraza.h"
#include "src/PlayLevels/rats/tela/ClassMetal.h"
#include "src/PlayLevels/rats/tela/ClassSteklo.h"
#include "src/Tela/ClassControlCores.h"
#include "src/Tela/ClassPol.h"
#include "src/shell/ControlSounds.h"
#include "src/shell/GameRandom.h"

namespace {
double uniform() { return GameRandom::next(); }
}  // namespace

ClassBaseBomb::ClassBaseBomb(std::string name) : ClassLevelObject(std::move(name)) {}

void ClassBaseBomb::construct() {
    ClassLevelObject::construct();
    arrCores.push_back(std::static_pointer_cast<ClassBaseBomb>(sharedSelf()));
    setParentSprite(ClassLayers::spriteForCores);
    setUnvisibleKontur();
}

std::shared_ptr<rt::MovieClip> ClassBaseBomb::getCopyMovie(const std::string& name) {
    nameMovie = name;
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassBaseBomb::init() {
    ClassLevelObject::init();
    // The base init may leave no body. The mass is set after it because Box2D recomputes mass from
    // density when a fixture with density is added.
    if (!body) return;
    b2MassData mass;
    mass.mass = 0.9f;
    mass.I = 0.013f;
    mass.center.SetZero();
    body->SetMassData(&mass);
}

void ClassBaseBomb::setBeginContact(ClassBaseBody* other, b2Contact* contact) {
    ClassLevelObject::setBeginContact(other, contact);
    // Counts updates since the last sound: 5 is still too soon, 6 passes. A touch that has no
    // sound leaves the count as it is.
    if (pauseSound <= 5 || !other) return;
    const char* sound = nullptr;
    // Metal no more than 5 wide or high doesn't ring as metal and falls through to the later
    // tests.
    if (dynamic_cast<ClassMetal*>(other) && other->width() > 5 && other->height() > 5)
        sound = "метал";
    else if (dynamic_cast<ClassPol*>(other))
        sound = "дерево2";
    else if (dynamic_cast<ClassSteklo*>(other))
        sound = "стекло";
    if (!sound) return;
    ControlSounds::loadAndPlay(sound, 1, 0.1 + uniform() * 0.6);
    pauseSound = 0;
}

void ClassBaseBomb::setPreSolveContact(ClassBaseBody* other, b2Contact* contact) {
    ClassLevelObject::setPreSolveContact(other, contact);
    // Box2D enables a contact again at the next step, so this must be repeated for as long as the
    // pair touches.
    if (switchOff_ && contact) contact->SetEnabled(false);
}

void ClassBaseBomb::switchOffBodyAfterStep() {
    if (switchOff_) return;
    switchOff_ = true;
    // The queued call holds a weak pointer, so a core destroyed before it runs is skipped, not
    // kept alive.
    std::weak_ptr<ClassBaseBomb> self = std::static_pointer_cast<ClassBaseBomb>(sharedSelf());
    ClassBasePhysicLevel::afterStep([self] {
        if (auto s = self.lock(); s && s->body) s->body->SetEnabled(false);
    });
}

void ClassBaseBomb::update() {
    ClassLevelObject::update();
    ++pauseSound;
}

void ClassBaseBomb::destroy() {
    // The registry may hold the last reference; keep holds the object until the base destroy has
    // returned.
    auto keep = sharedSelf();
    arrCores.remove(this);
    ClassLevelObject::destroy();
}

void ClassBaseBomb::registerCores() {
    ClassControlCores::setCoreMaker('s', [] { return ClassBaseGameObject::create<ClassCoreStown>(); });
    ClassControlCores::setCoreMaker('b', [] { return ClassBaseGameObject::create<ClassCoreBomb>(); });
    ClassControlCores::setCoreMaker('g', [] { return ClassBaseGameObject::create<ClassCoreGaz>(); });
    ClassControlCores::setCoreMaker('c', [] { return ClassBaseGameObject::create<ClassCoreChees>(); });
    ClassControlCores::setCoreMaker('z', [] { return ClassBaseGameObject::create<ClassCoreZaraza>(); });
}
