/*
 * Gives a gas puff a random look at its start, then grows, turns and fades it by update until its
 * alpha drops below 0. It follows its emitter's position through a weak pointer, so a puff neither
 * keeps the emitter alive nor needs it. Distance from the emitter can speed up the fade once.
 */
#include "src/PlayLevels/rats/cores/ClassNewSmoke.h"

#include <cmath>

#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/Tela/ClassBaseBody.h"
#include "src/PlayLevels/rats/tela/ClassStopSmoke.h"
#include "src/shell/ClassMath.h"
#include "src/shell/GameRandom.h"

namespace {
double r() { return GameRandom::next(); }
// Rounds halves upwards: 2.5 gives 3.
int nearest(double v) { return int(std::floor(v + 0.5)); }
}  // namespace

void ClassNewSmoke::construct() {
    ClassBaseGameObject::construct();
    arrSmoke.push_back(std::static_pointer_cast<ClassNewSmoke>(sharedSelf()));
    setCacheAsBitmap(true);
}

std::shared_ptr<rt::MovieClip> ClassNewSmoke::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassNewSmoke::initSmoke(const std::shared_ptr<ClassBaseGameObject>& emitter, double fade, bool moves, double growth) {
    if (movie) movie->setCacheAsBitmap(true);
    ClassBaseGameObject::init();
    objBomb = emitter;
    if (emitter) bombLastPosition = emitter->getPosition();
    kSpeedAlpha = fade;
    isMoveSmoke = moves;
    kSpeedScale = growth;
    setAlpha(1);
    double s = 0.2 + r() * 0.3;
    // The sign is kept apart from the size because growth must be added in the same direction;
    // otherwise a mirrored puff would shrink through 0.
    mirrorX = r() > 0.5 ? -1 : 1;
    setScaleX(s * mirrorX);
    mirrorY = r() > 0.5 ? -1 : 1;
    setScaleY(s * mirrorY);
    setRotation(r() * 180);
    // For draws from 0 to 1 this picks frames 1 to 7, the two end frames half as often as the
    // others.
    if (movie)
        if (auto sm = std::dynamic_pointer_cast<rt::MovieClip>(movie->getChildByName("sm"))) sm->gotoAndStop(1 + nearest(r() * 6));
    coursRotate = r() > 0.5 ? -1 : 1;
    // Takes the current coursX before it moves on. The cycle is 1, -1, 0, so dobX runs 2, -2, 0.
    dobX = 2 * coursX;
    if (++coursX >= 2) coursX = -1;
    speedRotation = r() * 3 * coursRotate;
    speedY = 0.5 + r();
    speedAlpha = 0.006 * kSpeedAlpha;
    setVisible(true);
}

void ClassNewSmoke::update() {
    ClassBaseGameObject::update();
    setScaleX(scaleX() + Smoke_grth_rate * mirrorX * kSpeedScale);
    setScaleY(scaleY() + Smoke_grth_rate * mirrorY * kSpeedScale);
    if (isMoveSmoke) {
        // The rise dies away: a start of 1 climbs less than 24 in all.
        speedY *= 0.96;
        setY(y() - speedY);
        dobX *= 0.99;
        setX(x() + dobX);
    }
    if (!isWasUm) {
        // The emitter may be gone: its last known position serves.
        if (auto emitter = objBomb.lock(); emitter && emitter->isLive) bombLastPosition = emitter->getPosition();
        int d = ClassMath::getDistansFromToPoints(getPosition(), bombLastPosition);
        // A puff over 60 units away and still under half size gets one lasting change: at 100
        // units kDist is 0.1, and the fade speed grows by 13% an update.
        if (d > 60 && std::abs(scaleX()) < 0.5) {
            kDist = d * 0.001;
            isWasUm = true;
        }
    }
    // The fade speeds up as it goes: from 0.006 with kDist at 0, a full alpha is used up in about
    // 60 updates.
    speedAlpha *= 1.03 + kDist;
    setAlpha(alpha() - speedAlpha);
    speedRotation *= 0.99;
    setRotation(rotation() + speedRotation);
    if (alpha() < 0) isLive = false;
    // One overlap is enough: isNoAction is not cleared here when the puff leaves the zone.
    for (const auto& z : ClassStopSmoke::inPhysicObjects())
        if (auto zone = z.lock(); zone && zone->hitTestObject(*this)) isNoAction = true;
}

void ClassNewSmoke::destroy() {
    auto keep = sharedSelf();
    arrSmoke.remove(this);
    objBomb.reset();
    ClassBaseGameObject::destroy();
}
