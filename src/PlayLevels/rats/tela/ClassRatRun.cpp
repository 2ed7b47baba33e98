/*
 * Drives a standing rat in two stages. Post-solve contacts record whether it has ground beneath
 * it, and update then makes one decision per pass: gas comes first, and a smell counts only in
 * clear air. Following a smell goes through setJump and turnUpright to an impulse. The smoke and
 * ground flags are cleared at the end of each update, so both must be found anew for the next.
 */
#include "src/PlayLevels/rats/tela/ClassRatRun.h"

#include <cmath>

#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/rats/cores/ClassAromat.h"
#include "src/PlayLevels/rats/cores/ClassCoreChees.h"
#include "src/PlayLevels/rats/tela/ClassSteklo.h"
#include "src/Tela/ClassPol.h"
#include "src/Tela/ClassZemlya.h"
#include "src/shell/ControlSounds.h"

void ClassRatRun::init() {
    ClassBaseRat::init();
    if (!body) return;
    body->SetFixedRotation(true);
    // Scaling by mass gives light and heavy rats the same speed: the sideways part of a hop, 1.1 *
    // 6, adds 6.6 metres per second.
    forseJump = 6 * body->GetMass();
}

void ClassRatRun::update() {
    ClassBaseRat::update();
    if (!isDie) {
        if (getIsInSmoke()) {
            // Coughing covers counts 16 to 90, and 91 kills.
            if (timeInSmoke > 90)
                setDie();
            else if (timeInSmoke > 15)
                playKashel();
        }
        // isDie is tested again because the gas branch above may just have killed the rat.
        if (!isDie && !isSmokeHere) {
            if (auto puff = getIsInAromat()) {
                if (body) body->SetFixedRotation(true);
                if (!isStartJump) {
                    // The first lure stops the rat where it stands; the hop attempt wakes it.
                    isStartJump = true;
                    if (body) body->SetAwake(false);
                }
                objectChees = puff->objChees;
                // Cheese to the left gives -1; cheese to the right or straight above gives 1. A
                // puff without cheese keeps the last direction.
                if (objectChees) xCoursJump = x() > objectChees->x() ? -1 : 1;
                playAromat();
                setJump();
            } else {
                setFR();
            }
        }
    }
    if (!isSmokeHere) letCoughGo();
    isSmokeHere = false;
    isContactDown = false;
}

void ClassRatRun::setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) {
    ClassBaseRat::setPostSolveContact(other, contact, impulse);
    if (!contact || !(dynamic_cast<ClassPol*>(other) || dynamic_cast<ClassZemlya*>(other) || dynamic_cast<ClassSteklo*>(other)))
        return;
    if (contact->GetManifold()->pointCount < 1) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Engine metres become pixels here, with y growing downward. For y 100 and radius 20 a contact
    // at 119.6 counts as ground and one at 119.4 does not.
    if (wm.points[0].y * ClassBasePhysicLevel::m_physScale > y() + radius - 0.5) isContactDown = true;
}

int ClassRatRun::turnUpright() {
    double shown = rotation();
    if (!body) return int(std::trunc(shown));
    // Folds full turns away and picks the shorter side: 350 degrees becomes a lean of -10.
    double lean = std::remainder(body->GetAngle() * 180.0 / M_PI, 360.0);
    // The engine keeps the angle as a float; a lean written as 14 degrees reads back a hair above.
    double target = std::fabs(lean) <= 14 + 1e-4 ? 0 : lean - 7 * (lean > 0 ? 1 : -1);
    // Only the difference is added, so whole turns already made are kept. A lean of 30 goes to 23,
    // 16, 9 and then 0 over four calls.
    body->SetTransform(body->GetPosition(), float(body->GetAngle() + (target - lean) * M_PI / 180.0));
    return int(std::trunc(shown));
}

void ClassRatRun::setJump() {
    if (!body) return;
    body->SetAwake(true);
    // The order of the tests matters: the pause counter grows only on calls with ground contact,
    // and the body is turned only once the pause is over and the rat is slow. The first grounded
    // call counts 1 and fails, the second may hop. A rat shown leaning by a degree or more is only
    // straightened this time.
    if (isContactDown && ++pauseAfterContact > 1 && speedBody < 0.5 && turnUpright() == 0) {
        pauseAfterContact = 0;
        body->ApplyLinearImpulse(b2Vec2(float(1.1 * forseJump * xCoursJump), float(1.5 * forseJump)),
                                 body->GetWorldCenter(), true);
        ControlSounds::loadAndPlay("прыжок", 1, 0.8);
    }
}

void ClassRatRun::setJumpFromFire() {
    // The mass factor makes this a speed change of 2 metres per second for any rat.
    if (isContactDown && body) body->ApplyLinearImpulse(b2Vec2(0, -2 * body->GetMass()), body->GetWorldCenter(), true);
}
