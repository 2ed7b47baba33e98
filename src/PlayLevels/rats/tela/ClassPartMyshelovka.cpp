/*
 * Detects what presses on a jaw's spikes. The engine's post-solve callbacks raise isContact during
 * the world step; the jaw's update then passes the pain to a rat and lowers the flag, which the
 * trap also polls.
 */
#include "src/PlayLevels/rats/tela/ClassPartMyshelovka.h"

#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/PlayLevels/rats/tela/ClassJoint.h"
#include "src/Tela/ClassPol.h"
#include "src/Tela/ClassZemlya.h"

namespace {
const char* const kSpikes[] = {"s1", "s2", "s3", "s4"};
}

ClassPartMyshelovka::ClassPartMyshelovka(std::string artName) : ClassLevelObject(std::move(artName)) {}

void ClassPartMyshelovka::construct() {
    ClassLevelObject::construct();
    arrPhysicParam = {5, 1, 0.1};
    setParentSprite(ClassLayers::spriteForDynamic);
    if (movie)
        for (const char* name : kSpikes)
            if (auto spike = movie->getChildByName(name)) spike->setVisible(false);
    ClassBaseLevel::arrNewObjectGame.push_back(std::static_pointer_cast<ClassBaseGameObject>(sharedSelf()));
}

std::shared_ptr<rt::MovieClip> ClassPartMyshelovka::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassPartMyshelovka::setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) {
    ClassLevelObject::setPostSolveContact(other, contact, impulse);
    // Ground and earth are left out, or a trap lying on the floor would spring by itself.
    if (!other || !movie || dynamic_cast<ClassZemlya*>(other) || dynamic_cast<ClassPol*>(other)) return;
    rt::Rectangle partner = ClassJoint::levelBounds(*other);
    const rt::DisplayObject* space = parent() ? static_cast<const rt::DisplayObject*>(parent()) : this;
    for (const char* name : kSpikes)
        if (auto spike = movie->getChildByName(name); spike && spike->getBounds(space).intersects(partner)) {
            isContact = true;
            return;
        }
}

void ClassPartMyshelovka::update() {
    ClassLevelObject::update();
    // The flag says that something touched the spikes, while contactObject names the latest
    // partner; a board there springs the trap but fails the cast, and nothing is hurt.
    if (isContact)
        if (auto rat = std::dynamic_pointer_cast<ClassBaseRat>(contactObject.lock())) rat->setEffectFromKapkan();
    // A contact must be reported again before the next update to count there.
    isContact = false;
}
