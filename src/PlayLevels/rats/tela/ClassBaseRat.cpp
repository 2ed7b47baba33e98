/*
 * Drives a rat from idle animation through pain, coughing and infection to a single death.
 * update() makes the tests of the level's pass, while enter-frame listeners carry the states that
 * last several frames. Animation requests go through playAnim(), which also stops the alert, cough
 * and smell trackers, so a method that starts one of these calls playAnim() first and sets its
 * flag and listener afterwards. Pain, coughing and infection share isWaitDie, which letCoughGo()
 * clears only when pain and infection have no claim on it. The causes of death meet in setDie(),
 * which swaps the body for one that collides with nothing.
 */
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Trace.h"
#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/BaseLevels/GameObjectFactory.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/PlayLevels/rats/ClassArbalet.h"
#include "src/PlayLevels/rats/cores/ClassAromat.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/PlayLevels/rats/cores/ClassCoreChees.h"
#include "src/PlayLevels/rats/cores/ClassNewSmoke.h"
#include "src/PlayLevels/rats/cores/ClassSmokeZaraza.h"
#include "src/PlayLevels/rats/tela/ClassFire.h"
#include "src/PlayLevels/rats/tela/ClassKnifes.h"
#include "src/PlayLevels/rats/tela/ClassPartMyshelovka.h"
#include "src/PlayLevels/rats/tela/ClassRatCircle.h"
#include "src/PlayLevels/rats/tela/ClassStakan.h"
#include "src/PlayLevels/rats/tela/ClassZaraza.h"
#include "src/Tela/ClassPart.h"
#include "src/Tela/ClassPol.h"
#include "src/shell/ClassSoundCompleted.h"
#include "src/shell/ControlSounds.h"
#include "src/shell/GameRandom.h"

namespace {
double uniform() { return GameRandom::next(); }

int roundHalfUp(double v) { return int(std::floor(v + 0.5)); }

// Bounds of an object in its own layer; every play layer shares the level's origin. An object not
// (yet) in a layer is measured in the space its position is given in.
rt::Rectangle layerBounds(const rt::DisplayObject& o) {
    if (o.parent()) return o.getBounds(o.parent());
    rt::Rectangle local = o.getBounds(&o);
    // Without a parent, the four local corners go through the object's own matrix and the result
    // is the smallest upright box around them, so a rotated object gets a larger box than its art.
    // The 1e300 limits give way to the first corner.
    rt::Matrix m = o.matrix();
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (rt::Point c : {rt::Point{local.x, local.y}, rt::Point{local.x + local.width, local.y},
                        rt::Point{local.x, local.y + local.height}, rt::Point{local.x + local.width, local.y + local.height}}) {
        rt::Point p = m.apply(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whole pixels, the fraction cut off (kept as a double so far or broken positions cannot overflow).
double pixelDistance(double x1, double y1, double x2, double y2) { return std::trunc(std::hypot(x1 - x2, y1 - y2)); }

// The direction from the rat to a point in degrees, counter-clockwise, with the given quadrant fixes.
std::optional<double> directionTo(const rt::DisplayObject& rat, const rt::Point& p) {
    // dy is flipped because screen y grows downwards. atan() covers only -90 to 90 degrees, so a
    // point on the left gets the angle of the opposite point and the callers correct it: 10 left
    // and 10 up gives atan(-1) = -45.
    double dx = p.x - rat.x(), dy = rat.y() - p.y;
    // A point exactly on the rat has no direction; the callers then leave the eyes or legs as they
    // are.
    if (dx == 0 && dy == 0) return std::nullopt;
    if (dx == 0) return dy > 0 ? 90.0 : -90.0;
    return std::atan(dy / dx) * 180.0 / M_PI;
}
}  // namespace

ClassBaseRat::ClassBaseRat(std::string name) : ClassLevelObject(std::move(name)) {}

ClassBaseRat::~ClassBaseRat() = default;

void ClassBaseRat::construct() {
    // Consecutive rats alternate their looks; the number must be set before the art is made.
    ClassPart::registerClass();
    ++numFramePart;
    ClassPart::numFrame = numFramePart;
    if (numFramePart >= 2) numFramePart = 0;
    ClassLevelObject::construct();
    isFindPointContact = true;
    isCalculateForseContact = true;
    if (movie)
        if (auto arrow = movie->getChildByName("arrow")) arrow->setVisible(false);
    arrRats.push_back(std::static_pointer_cast<ClassBaseRat>(sharedSelf()));
    setDestroy(true, 15);
    setParentSprite(ClassLayers::spriteForRats);
}

std::shared_ptr<rt::MovieClip> ClassBaseRat::getCopyMovie(const std::string& name) {
    nameMovie = name;
    return PlayArt::copy(PlayArt::Library::PlayField, name);
}

bool ClassBaseRat::getIsWaitDie() {
    for (const auto& rat : arrRats)
        if (rat->isWaitDie) return true;
    return false;
}

void ClassBaseRat::registerRats() {
    GameObjectFactory::add("ClassRatRun", [](const std::string& n) { return create<ClassRatRun>(n); });
    GameObjectFactory::add("ClassRatCircle", [](const std::string& n) { return create<ClassRatCircle>(n); });
}

// ---------------------------------------------------------------- animation requests

std::pair<std::string, int> ClassBaseRat::requestLabel(const std::string& request, const std::string& numSmert) {
    struct Row {
        const char* request;
        const char* label;
        int priority;
    };
    // The suffix is added to SMERT alone, so numSmert "2" selects "смерть2". Rows of equal
    // priority cannot interrupt one another, because playAnim() asks for a strictly higher number.
    static const Row rows[] = {
        {MORG, "моргание", 1},       {STAT, "статика", 1},        {HUH, "нюх", 1},
        {NASTOROZHENNOST, "настороженность", 10},                 {AROMAT, "запах сыра", 12},
        {EAT, "ест", 15},            {KASHEL, "кашель от дыма", 20}, {CHIH, "чихание", 30},
        {SMEH, "ухмылка", 35},       {VIZG, "визг", 50},          {SMERT, "смерть", 100},
    };
    for (const Row& r : rows)
        if (request == r.request) return {std::string(r.label) + (request == SMERT ? numSmert : ""), r.priority};
    return {"", 0};
}

// A label missing from the clip is traced and leaves the picture and priotity unchanged. A found
// label plays only if it outranks priotity, so repeating the current request does not restart it.
void ClassBaseRat::playAnim(const std::string& request) {
    auto [label, priority] = requestLabel(request, numSmert);
    bool found = false;
    if (!label.empty() && movie)
        for (const auto& l : movie->currentLabels())
            if (l.name == label) found = true;
    if (!found)
        rt::trace("Не найдено константы " + request + " в анимациях крысы");
    else if (priority > priotity) {
        movie->gotoAndPlay(label);
        priotity = priority;
    }
    // Runs whatever the outcome above, even when the request was outranked: the trackers' flags
    // are down after this call, and callers that need one raise it again.
    stopTrackers();
}

void ClassBaseRat::stopTrackers() {
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onNastorozhFrame);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onKashelFrame);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onAromatFrame);
    isNastorozh = isKashel = isAromat = false;
}

void ClassBaseRat::showAnim() {
    if (!movie) return;
    if (movie->isPlaying()) {
        // A playing clip drops the rank to 0 on this pass, so priorities settle contests between
        // requests made since the last pass, not over the whole length of an animation.
        priotity = 0;
        return;
    }
    // A draw from 9.5/70 up to 10.5/70 rounds to 10 and starts the idle animation. If several hit
    // in one update the first one played wins, since the three share priority 1.
    const int blink = roundHalfUp(uniform() * 70), still = roundHalfUp(uniform() * 70), sniff = roundHalfUp(uniform() * 50);
    if (blink == 10) playAnim(MORG);
    if (still == 10) playAnim(STAT);
    if (sniff == 10) playAnim(HUH);
}

// ---------------------------------------------------------------- the update

void ClassBaseRat::update() {
    ClassLevelObject::update();
    // A rat in pain skips showAnim(), so priotity is not reset there and the squeal keeps its rank
    // of 50 against weaker requests.
    if (!isDie && !isAnimBol) {
        showAnim();
        if (!isZaraza) testZaraza();
    }
    // The death animation starts here rather than in setDie(), so numSmert can be set before death
    // and read now. A rat killed by the tests below gets it on the next update.
    if (isDie && !isAnimDie) {
        playAnim(SMERT);
        isAnimDie = true;
    }
    if (!isDie) {
        testKnifeContact();
        // Tested again because the knives may just have killed the rat.
        if (!isDie) testFireContact();
    }
    // Pain does not wear off, and a rat left in pain with nothing hurting it any more (out of the
    // fire, let go by the trap) would keep its level from ever ending: once it has lain still long
    // enough, untouched, it dies of its wounds.
    if (!isDie && isAnimBol && speedBody < 0.2 && ++updatesSincePain > kPainOutlives) {
        // Reached on the 91st still update. The counter is last in the condition, so updates in
        // motion do not advance it, but they do not reset it either; showBol() does that.
        isAnimBol = false;
        setDie();
    }
}

// ---------------------------------------------------------------- alert, eyes and legs

void ClassBaseRat::playNastorozhen() {
    // A dead rat keeps its death animation (the alert's end would replace it).
    if (isDie || isAromat) return;
    // A cheese shot causes no alert.
    if (std::dynamic_pointer_cast<ClassCoreChees>(ClassArbalet::objectBomb)) return;
    if (isNastorozh) return;
    // playAnim() clears isNastorozh through stopTrackers(), so the flag and the listener must come
    // after it.
    playAnim(NASTOROZHENNOST);
    isNastorozh = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onNastorozhFrame);
}

void ClassBaseRat::onNastorozhFrame(rt::Event&) {
    const auto& core = ClassArbalet::objectBomb;
    if (core) glazaToPoint(core->getPosition());
    // The alert ends when the shot is gone or no longer live: the clip jumps to "n2" and priotity
    // falls to 0, so even an idle animation may follow.
    if (!core || !core->isLive) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onNastorozhFrame);
        if (movie) movie->gotoAndPlay("n2");
        isNastorozh = false;
        priotity = 0;
    }
}

// Completes the angle to a full turn: 10 left and 10 up gives -45 + 180 = 135. It is negated
// because screen rotation runs clockwise, and the rat's own rotation is subtracted because the
// eyes turn with the rat.
void ClassBaseRat::glazaToPoint(const rt::Point& p) {
    auto a = directionTo(*this, p);
    if (!a || !movie) return;
    double dx = p.x - x(), dy = y() - p.y;
    if (dx < 0)
        *a += 180;
    else if (dy < 0)
        *a += 360;
    for (const char* n : {"z1", "z2"})
        if (auto eye = movie->getChildByName(n)) eye->setRotation(-*a - rotation());
}

// Uses the same base angle as the eyes but other offsets, 90 degrees down on the left and 90 up at
// the lower right: 10 left and 10 up gives -45 - 90 = -135, so a level rat's legs are set to 135.
void ClassBaseRat::nogiToPoint(const rt::Point& p) {
    auto a = directionTo(*this, p);
    if (!a || !movie) return;
    double dx = p.x - x(), dy = y() - p.y;
    if (dx < 0)
        *a -= 90;
    else if (dy < 0)
        *a += 90;
    for (const char* n : {"n1", "n2"})
        if (auto leg = movie->getChildByName(n)) leg->setRotation(-*a - rotation());
}

// ---------------------------------------------------------------- smoke and cough

bool ClassBaseRat::isProtectedByJar() const {
    for (const auto& jar : ClassStakan::arrStakan)
        if (layerBounds(*jar).contains(x(), y())) return true;
    return false;
}

bool ClassBaseRat::getIsInSmoke() {
    // The puffs first: the jar test measures pictures, and most frames have no puff near a rat.
    for (const auto& puff : ClassNewSmoke::arrSmoke) {
        // A neutralised puff is skipped, but a later active one can still count.
        if (puff->isNoAction) continue;
        if (pixelDistance(puff->x(), puff->y(), x(), y()) < 40) {
            // The jar covers the rat's position whatever the puff, so one positive test settles
            // the answer for the remaining puffs too.
            if (isProtectedByJar()) return false;
            isSmokeHere = true;
            // Counts calls that found smoke, so calling this more than once per update makes
            // timeInSmoke run faster.
            ++timeInSmoke;
            return true;
        }
    }
    return false;
}

void ClassBaseRat::playKashel() {
    if (isKashel) return;
    playAnim(KASHEL);
    isKashel = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onKashelFrame);
}

void ClassBaseRat::onKashelFrame(rt::Event&) {
    if (!movie) return;
    std::string label = movie->currentFrameLabel();
    // The clip's labels drive the cough: "startKash" starts a sound after stopping the previous
    // one, and "k2" decides whether to go round again.
    if (label == "startKash") {
        if (soundKashel) soundKashel->stop();
        // Picks one of the numbered sounds from 3 up: a draw of 0 gives 3 and a draw of 0.5 gives
        // 5.5, rounded to 6.
        int n = roundHalfUp(uniform() * 5 + 3);
        soundKashel = ControlSounds::loadAndPlay("каш" + std::to_string(n), 1, 0.6);
    } else if (label == "k2") {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onKashelFrame);
        // Still in smoke, the clip loops back to "k1" and the rat is marked as waiting to die,
        // with coughHold_ recording that the cough did it. Out of smoke, the flags and the rank
        // are released and the listener stays off.
        if (getIsInSmoke()) {
            movie->gotoAndPlay("k1");
            isWaitDie = true;
            coughHold_ = true;
            addEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onKashelFrame);
        } else {
            isWaitDie = false;
            coughHold_ = false;
            isKashel = false;
            priotity = 0;
        }
    }
}

void ClassBaseRat::letCoughGo() {
    // While isKashel is set the cough tracker is still running and will release the hold itself at
    // "k2".
    if (!coughHold_ || isKashel || isDie) return;
    // A cough cut short by another animation never reaches the end that lets the rat go: without
    // this a rat out of the smoke would wait to die for ever, and its level would never end. Only
    // the cough's hold is let go; pain and infection keep theirs.
    coughHold_ = false;
    if (!isAnimBol && !isZaraza && !incubating_ && !infectedTimer_) isWaitDie = false;
}

// ---------------------------------------------------------------- smell of cheese

std::shared_ptr<ClassAromat> ClassBaseRat::getIsInAromat() {
    // Without a puff there is nothing to measure the rat's picture against.
    if (ClassAromat::arrAromat.empty() || isProtectedByJar()) return nullptr;
    // Smell is tested by overlapping boxes, unlike smoke, which uses the distance between
    // positions. The first overlapping puff is returned.
    rt::Rectangle mine = layerBounds(*this);
    for (const auto& puff : ClassAromat::arrAromat)
        if (layerBounds(*puff).intersects(mine)) return puff;
    return nullptr;
}

void ClassBaseRat::playAromat() {
    if (isAromat) return;
    // As with the cough, playAnim() comes first because it would take down the flag and the
    // listener.
    playAnim(AROMAT);
    isAromat = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onAromatFrame);
}

void ClassBaseRat::onAromatFrame(rt::Event&) {
    // The eyes and legs follow the cheese on each frame of the tracker, if one is set.
    if (objectChees) {
        glazaToPoint(objectChees->getPosition());
        nogiToPoint(objectChees->getPosition());
    }
    // "a2" closes the sniffing loop: a puff still within reach sends the clip back to "a1",
    // otherwise the state ends and the rank drops to 0.
    if (movie && movie->currentFrameLabel() == "a2") {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onAromatFrame);
        if (getIsInAromat()) {
            movie->gotoAndPlay("a1");
            addEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onAromatFrame);
        } else {
            isAromat = false;
            priotity = 0;
        }
    }
}

void ClassBaseRat::eat() { playAnim(EAT); }

// ---------------------------------------------------------------- infection

void ClassBaseRat::testZaraza() {
    for (const auto& area : ClassZaraza::arrZaraza) {
        const rt::DisplayObject* carrier = area->parent();
        // An infection area is a child of its carrier, so the parent's position is the one to
        // measure. An area without a parent has no place yet, and a rat must not catch the
        // infection from itself.
        if (!carrier || carrier == this) continue;
        // The distance is cut to whole pixels before the comparison: an area 100 wide reaches
        // 66.67, so a rat at 66.9 counts as 66 and is infected.
        if (pixelDistance(carrier->x(), carrier->y(), x(), y()) < area->width() / 1.5) setZaraza();
    }
    for (const auto& puff : ClassSmokeZaraza::arrSmZar)
        if (pixelDistance(puff->x(), puff->y(), x(), y()) < 50) setZaraza();
}

void ClassBaseRat::setZaraza() {
    // Set before the guard, so renewed exposure restores the mark even if something else has
    // cleared it.
    isWaitDie = true;
    // incubating_ and infectedTimer_ stay set until destroy(), so the incubation starts at most
    // once before then.
    if (incubating_ || isZaraza || infectedTimer_) return;
    incubating_ = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onIncubationFrame);
}

void ClassBaseRat::onIncubationFrame(rt::Event&) {
    isWaitDie = true;
    // From 30, the first 30 frames return, the last of them at 0; the 31st reaches -1 and the
    // infection breaks out.
    if (--pauseBeforZaraza >= 0) return;
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onIncubationFrame);
    objectArea = ClassBaseGameObject::create<ClassZaraza>();
    objectArea->setScaleX(1.1);
    objectArea->setScaleY(1.1);
    // As a child of the rat the area moves with it, and testZaraza() of other rats finds the
    // carrier through parent().
    addChild(objectArea);
    objectArea->setVisible(true);
    isZaraza = true;
    infectedTimer_ = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onZarazaFrame);
}

void ClassBaseRat::onZarazaFrame(rt::Event&) {
    isWaitDie = true;
    ++timerInZaraza;
    // Death comes on the 201st frame, and the area is removed first so that the dead rat stops
    // spreading the infection.
    if (timerInZaraza > 200) {
        stopZaraza();
        setDie();
        return;
    }
    // The sneeze sound waits for the clip's label, so a sneeze request that was outranked does not
    // start it by itself.
    if (movie && movie->currentFrameLabel() == "startChih") {
        if (soundKashel) soundKashel->stop();
        soundKashel = ControlSounds::loadAndPlay("chih", 1, 1.2);
    }
    if (timerInZaraza == 50 || timerInZaraza == 100 || timerInZaraza == 150) playAnim(CHIH);
}

void ClassBaseRat::stopZaraza() {
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onZarazaFrame);
    if (objectArea) {
        // The local copy keeps the area alive through destroy() and its removal from the parent
        // after the member is cleared.
        auto area = objectArea;
        objectArea.reset();
        area->destroy();
        if (area->parent()) area->parent()->removeChild(area.get());
    }
    isZaraza = false;
}

// ---------------------------------------------------------------- pain: knives, fire, traps

void ClassBaseRat::startBolSound(const char* name, double volume) {
    // The flag is shared by the pain sources and the bomb joint, so the first one to hurt the rat
    // chooses its pain sound.
    if (isSoundAllBol) return;
    isSoundAllBol = true;
    soundBol = ControlSounds::loadAndPlay(name, 1, volume);
}

void ClassBaseRat::showBol(int cost, const char* firstSound, double volume) {
    if (isDie) return;
    startBolSound(firstSound, volume);
    isWaitDie = true;
    updatesSincePain = 0;
    // Knives, fire and traps draw on the same reserve of 45. Death needs a value below 0: at cost
    // 3, fifteen calls bring it to 0 and the sixteenth kills; at cost 1 it is the 46th.
    timerBol -= cost;
    if (timerBol < 0) {
        isAnimBol = false;
        setDie();
    } else if (!isAnimBol) {
        // The squeal and the refilter happen once, on entering pain; later calls just lower the
        // reserve.
        isAnimBol = true;
        playAnim(VIZG);
        // Cores pass through a rat in pain; the engine keeps existing pairs until asked again.
        refilter();
    }
}

void ClassBaseRat::testKnifeContact() {
    for (const auto& knife : ClassKnifes::arrKnifes) {
        if (!layerBounds(*knife).contains(x(), y())) continue;
        // Putting the Box2D body to sleep also zeroes its velocity, so the rat stays on the
        // knives.
        if (body) body->SetAwake(false);
        showBol(3, "колья", 1);
        // Leaves after the first hit, so overlapping knives cost no more than one per update.
        return;
    }
}

void ClassBaseRat::testFireContact() {
    for (const auto& fire : ClassFire::arrFire) {
        if (!layerBounds(*fire).contains(x(), y())) continue;
        showBol(1, "огонь", 1);
        // Skipped once the burn has killed the rat, so that a jump does not disturb the death
        // fling.
        if (!isDie) setJumpFromFire();
        return;
    }
}

void ClassBaseRat::setEffectFromKapkan() { showBol(1, "боль", 0.7); }

// ---------------------------------------------------------------- bombs, impacts, escape, collisions

void ClassBaseRat::setBombJoint() {
    playAnim(VIZG);
    // Also lifts the rat's own field limits in getIsOutOfScreen().
    isBombJoint = true;
    startBolSound("отбомбы", 1);
}

void ClassBaseRat::setEffectFromBomb(const std::vector<b2Vec2>&) { setDie(); }

void ClassBaseRat::setAnaliseUdar(ClassBaseBody* other) {
    // Blows from these bodies are dropped before the base analysis, so falling to the floor or
    // being hit by a bomb does no impact damage here.
    if (dynamic_cast<ClassBaseRat*>(other) || dynamic_cast<ClassBaseBomb*>(other) ||
        dynamic_cast<ClassPartMyshelovka*>(other) || dynamic_cast<ClassPol*>(other))
        return;
    // A push from below never hurts: only blows from above count.
    if (pointContact && body && pointContact->y > body->GetPosition().y) return;
    // The test above relies on y growing downwards: a contact point with a larger y than the
    // body's position lies below it.
    ClassLevelObject::setAnaliseUdar(other);
}

void ClassBaseRat::setBreak(int) {
    if (isBreak) return;
    isBreak = true;
    playAnim(VIZG);
    timerBreak = 0;
    breakTimer_ = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onBreakRatFrame);
}

void ClassBaseRat::onBreakRatFrame(rt::Event&) {
    // Set before setDie() so that update() finds the suffix when it requests the death animation.
    numSmert = "2";
    // Death follows on the second frame after the hard hit, leaving the squeal a moment to show.
    if (++timerBreak >= 2) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onBreakRatFrame);
        breakTimer_ = false;
        setDie();
    }
}

void ClassBaseRat::getIsOutOfScreen() {
    ClassLevelObject::getIsOutOfScreen();
    // The base verdict stands; the rat's tighter limits can only add to it. They have no upper
    // bound, so a rat flung upwards is not counted as out by them.
    if (isOutOfScreen || isBombJoint) return;
    if (y() > 490 || x() < -40 || x() > 730) isOutOfScreen = true;
}

bool ClassBaseRat::shouldCollide(ClassBaseBody* other) {
    // setDie() relies on this answer: isDie is already true when the new body is made.
    if (isDie) return false;
    // Knives do not push the rat; testKnifeContact() finds them by their picture bounds instead.
    if (dynamic_cast<ClassKnifes*>(other)) return false;
    if (isAnimBol && dynamic_cast<ClassBaseBomb*>(other)) return false;
    return true;
}

// ---------------------------------------------------------------- death and teardown

void ClassBaseRat::stopSounds() {
    if (soundKashel) soundKashel->stop();
    if (soundBol) soundBol->stop();
}

void ClassBaseRat::setDie() {
    // Several causes can strike in one update, and this guard keeps the fling, the sounds and the
    // listener to a single run.
    if (isDie) return;
    stopSounds();
    isDie = true;
    isWaitDie = true;
    coursDie = -coursDie;
    // A copy is taken because another rat may flip the shared coursDie before a postponed rebuild
    // runs.
    int d = coursDie;
    auto rebuild = [d](ClassBaseRat& rat) {
        if (rat.body) {
            rat.body->SetAwake(false);
            rat.destroyBody();
        }
        // A rat torn down in the meantime must not get a new body.
        if (!rat.isLive) return;
        rat.init();  // dead now, so the new fixtures collide with nothing
        if (!rat.body) return;
        float m = rat.body->GetMass();
        // Scaling by mass makes the fling equal for light and heavy rats: the velocity changes by
        // 2 sideways and by 6 upwards, negative y being up.
        rat.body->ApplyLinearImpulse(b2Vec2(2.0f * d * m, -6.0f * m), rat.body->GetWorldCenter(), true);
        rat.body->SetAngularVelocity(3.0f * d);
    };
    b2World* world = ClassBasePhysicLevel::world();
    // Box2D does not allow bodies to be created or destroyed while the world is stepping, as in a
    // contact callback, so the rebuild waits for the end of the step. The weak pointer lets the
    // rat disappear before then.
    if (world && world->IsLocked()) {
        std::weak_ptr<ClassBaseRat> self = std::static_pointer_cast<ClassBaseRat>(sharedSelf());
        ClassBasePhysicLevel::afterStep([self, rebuild] {
            if (auto s = self.lock()) rebuild(*s);
        });
    } else {
        rebuild(*this);
    }
    timeDie = 0;
    dieTimer_ = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onDieFrame);
    ControlSounds::loadAndPlay("scream", 1, 1.2);
    ControlSounds::loadAndPlay("летим", 1, 0.4);
}

void ClassBaseRat::onDieFrame(rt::Event&) {
    // Ten frames pass in the old layer; on the eleventh the rat moves to the layer for shown
    // cores.
    if (++timeDie < 11) return;
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onDieFrame);
    dieTimer_ = false;
    if (ClassLayers::spriteForShowCores) ClassLayers::spriteForShowCores->addChild(sharedSelf());
}

void ClassBaseRat::destroy() {
    // Keeps the rat alive to the end of the method, as the registry may hold the last reference.
    auto keep = sharedSelf();
    stopSounds();
    if (objectArea) stopZaraza();
    // Makes a late setDie() return at once, so no new body or listener appears after teardown.
    isDie = true;
    stopTrackers();
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onIncubationFrame);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onZarazaFrame);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onBreakRatFrame);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseRat::onDieFrame);
    incubating_ = infectedTimer_ = breakTimer_ = dieTimer_ = false;
    arrRats.remove(this);
    objectChees.reset();
    ClassLevelObject::destroy();
}
