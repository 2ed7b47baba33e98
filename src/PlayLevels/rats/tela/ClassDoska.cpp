/*
 * Gives a board its physical values and lets fire spread from it to other boards. A fire sensor or
 * enough calls of fireDoskaNie() ignite it; the next update() lays hidden strips along it, and
 * from then on these are tested against the other live boards.
 */
#include "src/PlayLevels/rats/tela/ClassDoska.h"

#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/PlayLevels/rats/tela/ClassJoint.h"
#include "src/PlayLevels/rats/tela/ClassSensor.h"
#include "src/shell/ControlSounds.h"

ClassDoska::ClassDoska(std::string name) : ClassLevelObject(std::move(name)) {}

void ClassDoska::construct() {
    ClassLevelObject::construct();
    arrPhysicParam = {1, 0.2, 0.2};
    // The fire strips take the art's own size, before the document resizes it.
    widthFire = width();
    heightFire = height();
    setDestroy(true, 500, false, 2);
}

std::shared_ptr<rt::MovieClip> ClassDoska::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassDoska::setBeginContact(ClassBaseBody* other, b2Contact* contact) {
    ClassLevelObject::setBeginContact(other, contact);
    if (auto* sensor = dynamic_cast<ClassSensor*>(other); sensor && sensor->userData == "fire") setFire();
}

void ClassDoska::setFire() {
    if (isFire) return;
    isFire = true;
    isJustStartFire = true;
    if (movie) movie->gotoAndPlay(3);
    ControlSounds::playSound("fire", 2.5);
}

void ClassDoska::fireDoskaNie() {
    // A burning board ignores further heat.
    if (isFire) return;
    // Checked before the decrement: starting from 3, four calls bring it to -1 and the fifth
    // ignites.
    if (timeToFire < 0) setFire();
    --timeToFire;
}

void ClassDoska::update() {
    ClassLevelObject::update();
    if (isJustStartFire) {
        isJustStartFire = false;
        for (int i = 5; i >= 1; --i) {
            auto strip = PlayArt::copy(PlayArt::Library::PlayField, "konturB");
            // Without the strip art the list stays empty, and the board burns without spreading
            // fire.
            if (!strip) break;
            strip->gotoAndStop(1);
            strip->setVisible(false);
            double mx = movie ? movie->x() : 0;
            // For a width of 100 the offsets are 40, 20, 0, -20 and -40 with strips 28 wide, so
            // neighbours overlap by 8.
            strip->setX(mx + widthFire / 5 * (i - 3));
            strip->setY(movie ? movie->y() : 0);
            strip->setWidth(widthFire / 5 + 8);
            strip->setHeight(heightFire + 8);
            strip->setRotation(movie ? movie->rotation() : 0);
            addChild(strip);
            arrFireKontur.push_back(strip);
        }
    }
    if (!isFire || arrFireKontur.empty()) return;
    for (const auto& other : ClassBasePhysicLevel::arrPhysicObjects) {
        auto* board = dynamic_cast<ClassDoska*>(other.get());
        if (!board || board == this || !board->isLive) continue;
        // Heat is given per touching strip, so a board across three strips heats three times as
        // fast.
        for (const auto& strip : arrFireKontur)
            if (strip->getBounds(parent()).intersects(ClassJoint::levelBounds(*board))) board->fireDoskaNie();
    }
}

// A bomb breaks the board at once, whatever the points.
void ClassDoska::setEffectFromBomb(const std::vector<b2Vec2>&) { setBreak(); }

void ClassDoska::destroy() {
    arrFireKontur.clear();
    ClassLevelObject::destroy();
}
