/*
 * Decides when glass cracks or breaks and how that sounds. construct() clears both thresholds,
 * setOptions() fills them from the element's strength, and setAnaliseUdar() sorts impacts by what
 * struck before the base class judges them. A bomb's blast skips the thresholds and goes straight
 * to setBreak().
 */
#include "src/PlayLevels/rats/tela/ClassSteklo.h"


#include "runtime/services/XmlElement.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/PlayLevels/rats/cores/ClassCoreStown.h"
#include "src/levels/LevelValue.h"
#include "src/shell/ControlSounds.h"
#include "src/shell/GameRandom.h"

namespace {
bool coin() { return GameRandom::coin(); }
}  // namespace

ClassSteklo::ClassSteklo(std::string name) : ClassLevelObject(std::move(name)) {}

void ClassSteklo::construct() {
    ClassLevelObject::construct();
    arrPhysicParam = {1, 0.2, 0.2};
    setParentSprite(ClassLayers::spriteForRats);
    // Breakable with cracks, pieces in frame 2; without a strength no impact reaches a threshold.
    setDestroy(true, 0, true, 2);
    // Cleared after setDestroy(), which was given a strength of 0: empty means no threshold, not a
    // threshold of zero.
    criticEn.reset();
    criticForCrackEn.reset();
}

void ClassSteklo::setOptions(const rt::XmlElement& element) {
    ClassLevelObject::setOptions(element);
    if (!element.hasAttribute("strength")) return;
    double strength = LevelValue::attribute(element, "strength");
    // A zero, negative or non-finite strength leaves both thresholds empty. A strength of 60
    // breaks at 60 and cracks at 30.
    if (std::isfinite(strength) && strength > 0) {
        criticEn = strength;
        criticForCrackEn = strength / 2;
    }
}

void ClassSteklo::setAnaliseUdar(ClassBaseBody* other) {
    if (dynamic_cast<ClassCoreStown*>(other)) {
        // A stone breaks glass with any impulse above 1, whatever its strength.
        criticEn = 1;
        ClassLevelObject::setAnaliseUdar(other);
        return;
    }
    if (dynamic_cast<ClassBaseBomb*>(other)) return;
    ClassLevelObject::setAnaliseUdar(other);
}

void ClassSteklo::setEffectFromBomb(const std::vector<b2Vec2>&) { setBreak(); }

void ClassSteklo::setCrack() {
    if (isBreak) return;
    if (movie) movie->gotoAndStop(3);
    isCrack = true;
    // The break threshold takes this weaker value only when the crack countdown runs out.
    if (criticForCrackEn) criticForCrackEn = *criticForCrackEn / 6;
    // The count starts at 20 and drops by one per update, so 21 updates must pass before a crack
    // is heard.
    if (pauseSoundCrack < 0) {
        ControlSounds::playSound(coin() ? "treskaetsyaS_1" : "treskaetsyaS", 1.5);
        if (coin()) ControlSounds::playSound("treskaetsyaS_2", 1.5);
    }
}

void ClassSteklo::setBreak(int pause) {
    if (isBreak) return;
    ClassLevelObject::setBreak(pause);
    playSoundIfBreak();
}

void ClassSteklo::update() {
    ClassLevelObject::update();
    --pauseSoundCrack;
}

void ClassSteklo::playSoundIfBreak() {
    ++countSoundBreak;
    // From 0 the counter goes to 1 and is lifted to 2; after 5 it reaches 6 and wraps to 2.
    if (countSoundBreak > 5) countSoundBreak = 2;
    if (countSoundBreak == 1) countSoundBreak = 2;
    ControlSounds::playSound("steklo_" + std::to_string(countSoundBreak), 0.6);
}
