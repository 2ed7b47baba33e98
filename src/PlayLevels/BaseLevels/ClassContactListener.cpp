/*
 * Turns each engine contact callback into calls on the game bodies involved, found through
 * ClassContactFilter::owner; all four go through route(), and PreSolve can switch the contact off
 * instead.
 */
#include "src/PlayLevels/BaseLevels/ClassContactListener.h"

#include "runtime/app/Runtime.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/PlayLevels/BaseLevels/ClassContactFilter.h"
#include "src/Tela/ClassBaseBody.h"

namespace {
// A side without a game body gets no call, but the other side is still called, with a null
// partner.
template <class Call>
void route(b2Contact* contact, Call call) {
    ClassBaseBody* a = ClassContactFilter::owner(contact->GetFixtureA()->GetBody());
    ClassBaseBody* b = ClassContactFilter::owner(contact->GetFixtureB()->GetBody());
    if (a) call(a, b);
    if (b) call(b, a);
}
}  // namespace

void ClassContactListener::BeginContact(b2Contact* contact) {
    route(contact, [&](ClassBaseBody* self, ClassBaseBody* other) { self->setBeginContact(other, contact); });
}

void ClassContactListener::EndContact(b2Contact* contact) {
    route(contact, [&](ClassBaseBody* self, ClassBaseBody* other) { self->setEndContact(other, contact); });
}

void ClassContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    rt::Runtime::keepAnswering();  // runs through every sub-step of a heavy step
    if (ClassBaseLevel::frameHopeless()) {
        // Box2D enables a contact again when it next updates it, so this has to be repeated on
        // every PreSolve. The bodies' own handlers are skipped meanwhile.
        contact->SetEnabled(false);  // the level stops after this frame: let the step end soon
        return;
    }
    route(contact, [&](ClassBaseBody* self, ClassBaseBody* other) { self->setPreSolveContact(other, contact); });
}

void ClassContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    route(contact, [&](ClassBaseBody* self, ClassBaseBody* other) { self->setPostSolveContact(other, contact, impulse); });
}
