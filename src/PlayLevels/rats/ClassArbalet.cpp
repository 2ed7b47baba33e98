/*
 * Lets the player aim and fire. setPress() or setStartAim() picks the nearest object from arrArb
 * and starts its aim, with a picture from the core queue or a core handed in by the caller. While
 * the aim is open, onLevelFrame() decides from the pointer's distance whether onFrame() may turn
 * the object and redraw the track. release() then fires through shot() or cancels, and both ways
 * pass through endAim(). init() must have run before an aim, since the release and distance
 * listeners hang on the parent it records.
 */
#include "src/PlayLevels/rats/ClassArbalet.h"

#include <cmath>

#include "runtime/services/XmlDocument.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/PlayLevels/rats/ClassControlTrace.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/Tela/ClassControlCores.h"
#include "src/Tela/Hints/ClassControlHint.h"
#include "src/Tela/Hints/ClassStatHint.h"
#include "src/levels/LevelValue.h"
#include "src/shell/ClassMath.h"
#include "src/shell/ControlSounds.h"

namespace {
std::shared_ptr<rt::DisplayObject> child(const std::shared_ptr<rt::MovieClip>& clip, const char* name) {
    return clip ? clip->getChildByName(name) : nullptr;
}
bool hasLabel(const rt::MovieClip& clip, const std::string& label) {
    for (const auto& l : clip.currentLabels())
        if (l.name == label) return true;
    return false;
}
}  // namespace

ClassArbalet::ClassArbalet(std::string name) : ClassBaseGameObject(std::move(name)) {}

ClassArbalet::~ClassArbalet() = default;

std::shared_ptr<rt::MovieClip> ClassArbalet::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

void ClassArbalet::construct() {
    ClassBaseGameObject::construct();
    isEndCores = false;
    // The mark stays hidden but is still needed: markPosition() reads from it where shots start.
    if (auto mark = child(movie, "mark")) mark->setVisible(false);
    if (auto mm = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child(movie, "mm")))
        if (auto m = mm->getChildByName("m")) m->setVisible(false);
    arrArb.push_back(std::static_pointer_cast<ClassArbalet>(sharedSelf()));
    setParentSprite(ClassLayers::spriteForArb);
}

void ClassArbalet::setOptions(const rt::XmlElement& element) {
    ClassBaseGameObject::setOptions(element);
    double mirror = LevelValue::attribute(element, "mirrorShape");
    // The value is truncated, so 1.5 mirrors as well, while 0, 2 or a value that is not finite
    // does not.
    if (std::isfinite(mirror) && std::trunc(mirror) == 1) setScaleX(-scaleX());
}

void ClassArbalet::init() {
    // The parent is taken before the base init, during which objects may move into their layer,
    // because the mouse-up and distance listeners go on this parent.
    if (auto p = parent()) spriteForMouseUp = std::static_pointer_cast<rt::DisplayObjectContainer>(p->sharedSelf());
    ClassBaseGameObject::init();
    objectTrace = std::make_unique<ClassControlTrace>();
    objectTrace->init(ClassLayers::spriteForTrassa);
}

std::shared_ptr<ClassArbalet> ClassArbalet::getNeastArbalet(const rt::Point& point) {
    std::shared_ptr<ClassArbalet> best;
    int bestDistance = 999;
    for (const auto& arb : arrArb) {
        int d = ClassMath::getDistansFromToPoints(point, arb->getPosition());
        // The strict test keeps the first of two equally near objects. One at 999 or farther is
        // never picked, so the result can be null even when the list is not empty.
        if (d < bestDistance) {
            bestDistance = d;
            best = arb;
        }
    }
    return best;
}

void ClassArbalet::setPress(const rt::Point& point) {
    auto queue = ClassControlCores::getInstance();
    if (queue->getCurCountCores() == 0) return;
    auto arb = getNeastArbalet(point);
    if (!arb) return;
    endOpenAims();
    auto picture = queue->getMovieCurrentBomb();
    if (!picture) return;
    arb->pointMouse = point;
    arb->panelCore_.reset();
    arb->startAim(picture);
}

void ClassArbalet::setStartAim(const std::shared_ptr<ClassBaseBomb>& core, const rt::Point& point) {
    if (!core) return;
    auto arb = getNeastArbalet(point);
    if (!arb) return;
    endOpenAims();
    arb->pointMouse = point;
    arb->panelCore_ = core;
    arb->startAim(core);
}

void ClassArbalet::endOpenAims() {
    // An aim whose release never reached the field ends quietly before a new one starts.
    for (const auto& other : arrArb)
        if (other->isAim) {
            other->endAim();
            other->panelCore_.reset();
            if (other->movie) other->movie->gotoAndStop(1);
            ClassControlCores::getInstance()->returnLight();
        }
}

rt::Point ClassArbalet::pointerPosition() {
    if (ClassLayers::spriteForMouse) return {ClassLayers::spriteForMouse->mouseX(), ClassLayers::spriteForMouse->mouseY()};
    return {};
}

void ClassArbalet::startAim(const std::shared_ptr<rt::DisplayObject>& picture) {
    ClassStatHint::hide();
    ClassControlHint::showNextHint();
    ControlSounds::loadAndPlay("aim2", 1, 1.5);
    movieBomb = picture;
    isAim = true;
    isSomeAim = true;
    clearLight();
    if (movie && hasLabel(*movie, "aim")) movie->gotoAndPlay("aim");
    if (!listening_) {
        listening_ = true;
        addEventListener(rt::Event::ENTER_FRAME, this, &ClassArbalet::onFrame);
        if (auto level = spriteForMouseUp.lock()) level->addEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassArbalet::onLevelUp);
    }
    // This listener has its own flag because endAim() leaves it on and release() takes it off.
    // After an aim closed by endOpenAims() it is still registered, and the flag stops a second
    // registration.
    if (!distanceListening_) {
        distanceListening_ = true;
        if (auto level = spriteForMouseUp.lock()) level->addEventListener(rt::Event::ENTER_FRAME, this, &ClassArbalet::onLevelFrame);
    }
    if (auto mm = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child(movie, "mm"))) {
        // The hidden m gives the resting place. The picture joins the same container, so m's
        // coordinates fit it unchanged.
        if (auto m = mm->getChildByName("m")) {
            picture->setX(m->x());
            picture->setY(m->y());
        }
        mm->addChild(picture);
    }
    if (objectTrace) objectTrace->setVisible(false);
    ClassControlCores::getInstance()->showNext();
}

void ClassArbalet::onFrame(rt::Event& e) { rotateArb(e); }

void ClassArbalet::onLevelFrame(rt::Event&) {
    if (!isAim) return;
    int d = ClassMath::getDistansFromToPoints(pointerPosition(), getPosition());
    // Within 50 units the aim does not turn the object, and a release there cancels; exactly 50 is
    // still inside. Coming back in after having been outside hides the track and stops the
    // turning.
    if (d > 50) {
        isMouseOutArbalet = true;
        isRotate = true;
        if (objectTrace) objectTrace->setVisible(true);
    } else if (isMouseOutArbalet) {
        if (objectTrace) objectTrace->setVisible(false);
        isRotate = false;
    }
}

double ClassArbalet::rotationTo(const rt::Point& p) const {
    // dy is flipped so that up counts as positive, and dx == 0 is handled apart to avoid dividing
    // by zero. Unmirrored, a target 100 left and 100 up gives -45 from atan, 135 after adding 180,
    // and is returned as -135 because display rotation runs clockwise.
    double dx = p.x - x(), dy = y() - p.y;
    double a = dx == 0 ? (dy > 0 ? 90 : dy < 0 ? -90 : 0) : std::atan(dy / dx) * 180 / M_PI;
    if (scaleX() > 0) {
        if (dx < 0)
            a += 180;
        else if (dy < 0)
            a += 360;
        return -a;
    }
    if (dx >= 0) a += 180;
    return a;
}

rt::Point ClassArbalet::markPosition() const {
    if (auto mark = child(movie, "mark")) return mark->localToGlobal({0, 0});
    return localToGlobal({0, 0});
}

void ClassArbalet::rotateArb(rt::Event&) {
    if (!isRotate) return;
    pointMouse = pointerPosition();
    // The turn comes first because the mark moves with the object, and the track has to start from
    // the new mark. Track and shot use the same getVecForseForBomb(), so the drawn path follows
    // the force that will be applied.
    setRotation(rotationTo(pointMouse));
    startPointBorBomb = markPosition();
    if (objectTrace) objectTrace->createTrack(getVecForseForBomb(), startPointBorBomb);
}

rt::Point ClassArbalet::getVecForseForBomb() const {
    const rt::Point& s = startPointBorBomb;
    const rt::Point& m = pointMouse;
    double length = std::sqrt((m.x - s.x) * (m.x - s.x) + (m.y - s.y) * (m.y - s.y));
    // Power grows linearly with the pull from a base of 100, with no upper limit: a length of 70
    // gives 150, and 350 gives 350. The offset of that point from the start is divided by 20,
    // which makes impulses of about 7.5 and 17.5. At length 0 there is no direction, and the
    // result is close to zero.
    double power = 100 + 250 * length / 350;
    rt::Point p = length == 0 ? rt::Point{ClassMath::round(s.x), ClassMath::round(s.y)} : ClassMath::getPointOnSegment(s, m, power);
    return {(p.x - s.x) / 20, (p.y - s.y) / 20};
}

void ClassArbalet::onLevelUp(rt::MouseEvent& e) { release({e.stageX, e.stageY}); }

void ClassArbalet::release(const rt::Point& point) {
    if (!isAim) return;
    int d = ClassMath::getDistansFromToPoints(point, localToGlobal({0, 0}));
    if (distanceListening_) {
        distanceListening_ = false;
        if (auto level = spriteForMouseUp.lock()) level->removeEventListener(rt::Event::ENTER_FRAME, this, &ClassArbalet::onLevelFrame);
    }
    if (d > 50) {
        shot();
    } else {
        // A panel core not fired leaves the holder; the level that handed it over takes it back.
        endAim();
        panelCore_.reset();
        if (movie) movie->gotoAndStop(1);
        ClassControlCores::getInstance()->returnLight();
    }
}

void ClassArbalet::shot() {
    ControlSounds::loadAndPlay("spring_1", 1, 1.1);
    ClassStatHint::hide();
    ClassControlHint::showNextHint();
    if (panelCore_) {
        // The panel's core is the picture aimed and the core fired; the queue is not asked.
        objectBomb = std::move(panelCore_);
    } else {
        auto queue = ClassControlCores::getInstance();
        objectBomb = std::dynamic_pointer_cast<ClassBaseBomb>(queue->getNextObjectCore());
        isEndCores = queue->getCurCountCores() == 0;
    }
    if (movie && hasLabel(*movie, "shot")) movie->gotoAndPlay("shot");
    startPointBorBomb = markPosition();
    if (auto core = objectBomb) {
        // The start position is set before init(), and the body is looked at only after it. A core
        // without a body is still added to the level but gets no impulse.
        core->setPosition(startPointBorBomb.x, startPointBorBomb.y, rotation(), 1, 1);
        core->init();
        ClassBaseLevel::arrNewObjectGame.push_back(core);
        if (core->body) {
            rt::Point impulse = getVecForseForBomb();
            core->body->ApplyLinearImpulseToCenter(b2Vec2(float(impulse.x), float(impulse.y)), true);
            core->body->SetAngularVelocity(2);
        }
    }
    if (objectTrace) objectTrace->clear();
    // Listeners of EVENT can read nameEvent, so it is set first; the aim is still open while they
    // run.
    nameEvent = SHOT;
    dispatchEvent(rt::Event(EVENT));
    endAim();
    // A copy is walked, so a rat that changes arrRats while it reacts does not disturb the loop.
    auto rats = ClassBaseRat::arrRats;
    for (const auto& rat : rats) rat->playNastorozhen();
}

void ClassArbalet::endAim() {
    isAim = false;
    isSomeAim = false;
    if (objectTrace) objectTrace->clear();
    // A fired panel core was the picture: it has moved into the cores layer and stays there.
    if (movieBomb && movieBomb != objectBomb && movieBomb->parent()) movieBomb->parent()->removeChild(movieBomb.get());
    if (listening_) {
        listening_ = false;
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassArbalet::onFrame);
        if (auto level = spriteForMouseUp.lock()) level->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassArbalet::onLevelUp);
    }
    if (objectBomb) objectBomb->clearLight();
}

void ClassArbalet::update() { ClassBaseGameObject::update(); }

void ClassArbalet::destroy() {
    // Leaving arrArb may drop the last other reference, so keep holds the object alive until the
    // method ends.
    auto keep = sharedSelf();
    arrArb.remove(this);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassArbalet::onFrame);
    if (auto level = spriteForMouseUp.lock()) {
        level->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassArbalet::onLevelUp);
        level->removeEventListener(rt::Event::ENTER_FRAME, this, &ClassArbalet::onLevelFrame);
    }
    listening_ = distanceListening_ = false;
    panelCore_.reset();
    objectBomb.reset();
    movieBomb.reset();
    if (objectTrace) objectTrace->destroy();
    objectTrace.reset();
    ClassBaseGameObject::destroy();
}
