/*
 * Aims a barrel with the mouse and launches the next core from the shared queue. A press arms two
 * listeners: release on the cannon cancels, while leaving it starts rotateDulo() on each frame and
 * lets a release on the level call shoot(). rotateDulo() stores the pointer and the muzzle point,
 * from which getVecForseForBomb() derives the impulse for both the preview track and the real
 * shot. endAim() closes every aim, fired or not.
 */
#include "src/PlayLevels/rats/Panel/ClassPushka.h"

#include <cmath>

#include "runtime/services/XmlDocument.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/PlayLevels/rats/ClassArbalet.h"
#include "src/PlayLevels/rats/ClassControlTrace.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/Tela/ClassControlCores.h"
#include "src/levels/LevelValue.h"
#include "src/shell/ClassMath.h"

ClassPushka::ClassPushka(std::string name) : ClassBaseGameObject(std::move(name)) {}

ClassPushka::~ClassPushka() = default;

std::shared_ptr<rt::MovieClip> ClassPushka::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassPushka::setOptions(const rt::XmlElement& element) {
    ClassBaseGameObject::setOptions(element);
    double mirror = LevelValue::attribute(element, "mirrorShape");
    // The value is cut to a whole number, so 1 and 1.9 both mirror. The sign of scaleX later picks
    // the angle rule in rotateDulo().
    if (std::isfinite(mirror) && std::trunc(mirror) == 1) setScaleX(-scaleX());
}

void ClassPushka::init() {
    // The cannon must already have its parent here: level_ stays empty otherwise, and no release
    // on the level is heard. The weak pointer does not keep the level alive.
    if (auto p = parent()) level_ = std::static_pointer_cast<rt::DisplayObjectContainer>(p->sharedSelf());
    ClassBaseGameObject::init();
    objectTrace = std::make_unique<ClassControlTrace>();
    objectTrace->init(ClassLayers::spriteForTrassa);
    movieDulo = PlayArt::copy(PlayArt::Library::PlayField, "dulo");
    if (movieDulo) {
        movieDulo->gotoAndStop(1);
        if (auto mark = movieDulo->getChildByName("mark")) mark->setVisible(false);
        movieDulo->setRotation(-45 + rotation());
        if (rotation() == 180) movieDulo->setScaleX(scaleX());
        addChild(movieDulo);
    }
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassPushka::onPress);
}

void ClassPushka::onPress(rt::MouseEvent&) {
    addEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassPushka::onOut);
    addEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassPushka::onUpSelf);
}

void ClassPushka::onOut(rt::MouseEvent&) {
    removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassPushka::onOut);
    if (auto level = level_.lock()) level->addEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassPushka::onUpLevel);
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassPushka::rotateDulo);
}

void ClassPushka::onUpSelf(rt::MouseEvent&) { endAim(); }

void ClassPushka::onUpLevel(rt::MouseEvent&) { shoot(); }

void ClassPushka::rotateDulo(rt::Event&) {
    if (!movieDulo) return;
    pointMouse = ClassArbalet::pointerPosition();
    // The crossbow's rule, measured from the cannon's origin.
    double dx = pointMouse.x - x(), dy = y() - pointMouse.y;
    // The vertical case is split off because dy / dx would divide by zero. dy is positive when the
    // pointer is above the cannon.
    double a = dx == 0 ? (dy > 0 ? 90 : dy < 0 ? -90 : 0) : std::atan(dy / dx) * 180 / M_PI;
    double r;
    // atan covers only half a circle, so the side is added by hand. A pointer 100 left and 100 up
    // gives -45 + 180 = 135, so r is -135. On a mirrored cannon the same pointer keeps -45, since
    // the flipped scale already turns the barrel left.
    if (scaleX() > 0) {
        if (dx < 0)
            a += 180;
        else if (dy < 0)
            a += 360;
        r = -a;
    } else {
        if (dx >= 0) a += 180;
        r = a;
    }
    movieDulo->setRotation(r);
    auto mark = movieDulo->getChildByName("mark");
    // Read after the rotation is set, so the muzzle point belongs to the new angle; without a mark
    // the barrel's own origin serves.
    startPointBorBomb = mark ? mark->localToGlobal({0, 0}) : movieDulo->localToGlobal({0, 0});
    hasStartPoint = true;
    if (objectTrace) objectTrace->createTrack(getVecForseForBomb(), startPointBorBomb);
}

rt::Point ClassPushka::getVecForseForBomb() const {
    const rt::Point& s = startPointBorBomb;
    const rt::Point& m = pointMouse;
    double length = std::hypot(m.x - s.x, m.y - s.y);
    // Power grows with the pointer's distance from the muzzle: 100 at the least, 150 at 70 and 350
    // at 350, with no upper limit here.
    double power = 100 + 250 * length / 350;
    // A zero length has no direction, so the rounded start is used and the impulse is at most a
    // rounding remainder.
    rt::Point p = length == 0 ? rt::Point{ClassMath::round(s.x), ClassMath::round(s.y)} : ClassMath::getPointOnSegment(s, m, power);
    return {(p.x - s.x) / 20, (p.y - s.y) / 20};
}

void ClassPushka::shoot() {
    auto queue = ClassControlCores::getInstance();
    // hasStartPoint is set by the first rotateDulo(), so a release before that frame launches
    // nothing and takes no core from the queue.
    if (hasStartPoint && queue->getCurCountCores() > 0) {
        if (movieDulo) movieDulo->gotoAndPlay("shot");
        objectBomb = std::dynamic_pointer_cast<ClassBaseBomb>(queue->getNextObjectCore());
        if (objectBomb) {
            objectBomb->setPosition(startPointBorBomb.x, startPointBorBomb.y, 0, 1, 1);
            objectBomb->setRotation(0);
            objectBomb->init();
            ClassBaseLevel::arrNewObjectGame.push_back(objectBomb);
            // The body is tested only after init(). The impulse comes from the last aimed frame,
            // the same values the preview used.
            if (objectBomb->body) {
                rt::Point impulse = getVecForseForBomb();
                objectBomb->body->ApplyLinearImpulseToCenter(b2Vec2(float(impulse.x), float(impulse.y)), true);
                objectBomb->body->SetAngularVelocity(2);
            }
        }
        if (objectTrace) objectTrace->clear();
        // Set before the dispatch, so a listener of EVENT can read which event it is.
        nameEvent = SHOT;
        dispatchEvent(rt::Event(EVENT));
    }
    endAim();
}

// Runs from any stage of the aim, so it takes off the listeners of both stages. MOUSE_DOWN stays,
// ready for the next press.
void ClassPushka::endAim() {
    if (objectTrace) objectTrace->clear();
    removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassPushka::onOut);
    removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassPushka::onUpSelf);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassPushka::rotateDulo);
    if (auto level = level_.lock()) level->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassPushka::onUpLevel);
}

void ClassPushka::destroy() {
    // Holds the object alive until the end of the teardown, even if a removal drops the last other
    // reference.
    auto keep = sharedSelf();
    endAim();
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassPushka::onPress);
    if (movieDulo && movieDulo->parent()) movieDulo->parent()->removeChild(movieDulo.get());
    movieDulo.reset();
    objectBomb.reset();
    if (objectTrace) objectTrace->destroy();
    objectTrace.reset();
    ClassBaseGameObject::destroy();
}
