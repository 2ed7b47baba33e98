/*
 * Turns solver reports into a per-update choice of hook: the post-solve callback only sets a flag
 * and a count, and the next update calls the hook that matches.
 */
#include "src/PlayLevels/rats/cores/ClassBaseCore.h"

#include "src/PlayLevels/BaseLevels/PlayArt.h"

std::shared_ptr<rt::MovieClip> ClassBaseCore::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassBaseCore::setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) {
    ClassLevelObject::setPostSolveContact(other, contact, impulse);
    isFirstContact = true;
    ++countContacts;
}

void ClassBaseCore::update() {
    ClassLevelObject::update();
    lastPosition = curPosition;
    curPosition = getPosition();
    if (isFirstContact)
        afterFirstContact();
    else
        beforeFirstContact();
    // Has no floor: 30 becomes -1 after 31 updates.
    --pauseFirstContact;
}
