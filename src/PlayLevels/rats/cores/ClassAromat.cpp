/*
 * Moves one drifting puff that grows, turns and fades until it marks itself as no longer live.
 * construct() enters it in the shared arrAromat list and destroy() takes it out; between them
 * initAromat() sets its start values and update() moves it one step. The static coursX is shared
 * by all puffs, so each new one drifts the other way from the last.
 */
#include "src/PlayLevels/rats/cores/ClassAromat.h"

#include <cmath>

#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/Tela/ClassBaseBody.h"
#include "src/PlayLevels/rats/cores/ClassCoreChees.h"
#include "src/PlayLevels/rats/tela/ClassStopSmoke.h"
#include "src/shell/GameRandom.h"

namespace {
double r() { return GameRandom::next(); }
}  // namespace

void ClassAromat::construct() {
    ClassBaseGameObject::construct();
    arrAromat.push_back(std::static_pointer_cast<ClassAromat>(sharedSelf()));
}

std::shared_ptr<rt::MovieClip> ClassAromat::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassAromat::initAromat(const std::shared_ptr<ClassCoreChees>& cheese) {
    if (movie) movie->setCacheAsBitmap(true);
    ClassBaseGameObject::init();
    objChees = cheese;
    setAlpha(0.8);
    setScaleX(0.18);
    setScaleY(0.18);
    setRotation(r() * 180);
    // With r() from 0 to 1 this picks frame 1 to 7: 0.3 gives floor(2.3) = 2, so frame 3.
    if (movie)
        if (auto sm = std::dynamic_pointer_cast<rt::MovieClip>(movie->getChildByName("sm")))
            sm->gotoAndStop(1 + int(std::floor(r() * 6 + 0.5)));
    coursRotate = r() > 0.5 ? -1 : 1;
    // Starting from coursX 1, successive puffs get 3, -3, 3 and so on.
    dobX = 3 * coursX;
    coursX = coursX == -1 ? 1 : -1;
    speedRotation = (1 + r() * 4) * coursRotate;
    // From alpha 0.8 this lasts about 200 updates.
    speedAlpha = 0.004;
    isCreated = true;
    setVisible(true);
}

void ClassAromat::update() {
    ClassBaseGameObject::update();
    double s = scaleX();
    // Capped before the growth is added, so the scale settles one step above Smoke_size_max.
    if (s > Smoke_size_max) s = Smoke_size_max;
    s += Smoke_grth_rate;
    setScaleX(s);
    setScaleY(s);
    setX(x() + dobX);
    setAlpha(alpha() - speedAlpha);
    speedRotation *= 0.99;
    setRotation(rotation() + speedRotation);
    if (alpha() < 0) isLive = false;
    if (!isStopX) {
        for (const auto& z : ClassStopSmoke::inPhysicObjects()) {
            // Only puffs moving left are tested against the zones, and isStopX allows one turn per
            // puff.
            if (isStopX || dobX >= 0) break;
            auto zone = z.lock();
            if (!zone || !zone->hitTestObject(*this)) continue;
            // A puff that meets a zone in its first update is thrown back faster, from -3 to 9;
            // later ones just turn, from -3 to 3.
            dobX = isCreated ? -3 * dobX : -dobX;
            isStopX = true;
        }
    }
    isCreated = false;
}

void ClassAromat::destroy() {
    // The list may hold the last reference, so this one keeps the puff alive until the end.
    auto keep = sharedSelf();
    arrAromat.remove(this);
    objChees.reset();
    ClassBaseGameObject::destroy();
}
