/*
 * Makes a one-off burst of crumbs: makeAt creates the object, places it and breaks it in the same
 * call, leaving the break itself to the glass base class.
 */
#include "src/PlayLevels/rats/tela/ClassOskCh.h"

#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/Tela/ClassZemlya.h"

ClassOskCh::ClassOskCh() : ClassSteklo("oskCh") {}

void ClassOskCh::construct() {
    ClassSteklo::construct();
    arrPhysicParam = {0, 1, 1};
    ClassBaseLevel::arrNewObjectGame.push_back(std::static_pointer_cast<ClassBaseGameObject>(sharedSelf()));
}

std::shared_ptr<rt::MovieClip> ClassOskCh::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassOskCh::makeAt(ClassZemlya& slab, double x, double y) {
    auto crumbs = ClassBaseGameObject::create<ClassOskCh>();
    // Without art there is nothing to break, so the object is taken down properly instead of just
    // being dropped.
    if (!crumbs->movie) {
        crumbs->destroy();
        return;
    }
    crumbs->setPosition(x, y);
    if (auto* parent = slab.parent()) parent->addChild(crumbs);
    // Position and parent are set first, so that init and the break find the crumbs at the cut.
    crumbs->init();
    crumbs->setBreak();
}
