/*
 * Finds sounds by name and starts, stops and fades them, subject to the player's switches. init()
 * starts the library, whose INIT event fills the two registries; until then lookups by name find
 * nothing. Effects and music then go through their registered objects, while loadSound() and
 * loadAndPlay() build separate ones outside the registries. The last music request is remembered,
 * so a faded track can return to its volume.
 */
#include "src/shell/ControlSounds.h"

#include <map>

#include "runtime/core/Trace.h"
#include "runtime/events/Event.h"
#include "runtime/services/Sound.h"
#include "src/shell/ApplicationAssetsSounds.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ClassSoundCompleted.h"
#include "src/shell/SoundLibrarySounds.h"

const std::vector<std::string>& ControlSounds::registeredEffectNames() {
    static const std::vector<std::string> names = {
        "steklo_2", "steklo_3", "steklo_4", "steklo_5", "treskaetsyaS", "treskaetsyaS_1", "treskaetsyaS_2",
        "levelLose", "levelWin2", "смех", "сыр", "fire", "огонь", "колья", "боль", "end", "lose2", "aplod",
        "win3star", "timeOverStop", "win2star", "winGame", "winLevel", "mClick01", "scream",
    };
    return names;
}

void ControlSounds::init() {
    swfSounds_ = std::make_shared<ApplicationAssetsSounds>();
    // The listener is attached before init() so that an INIT sent during that call is not missed.
    swfSounds_->addEventListener(rt::Event::INIT, [](rt::Event&) { onLibraryReady(); });
    swfSounds_->init();
}

void ControlSounds::onLibraryReady() {
    if (!swfSounds_) return;
    // Taken off at once, because a second INIT would append every sound to the registries again.
    swfSounds_->removeEventListeners(rt::Event::INIT);
    for (const std::string& name : registeredEffectNames()) {
        if (auto sound = makeSound(name)) {
            arrSounds.push_back(std::make_shared<ClassSoundCompleted>(sound, name));
        } else {
            rt::trace("нету звука " + name);
        }
    }
    for (const std::string& name : arrStrMusic)
        if (auto sound = makeSound(name)) arrMusics.push_back(std::make_shared<ClassSoundCompleted>(sound, name));
    isReady = true;
}

std::shared_ptr<const rt::Sound> ControlSounds::makeSound(const std::string& name) {
    if (!swfSounds_) return nullptr;
    return SoundLibrarySounds::make(*swfSounds_, name);
}

std::shared_ptr<ClassSoundCompleted> ControlSounds::registeredEffect(const std::string& name) {
    for (auto& s : arrSounds)
        if (s->getNameSound() == name) return s;
    return nullptr;
}

std::shared_ptr<ClassSoundCompleted> ControlSounds::registeredMusic(const std::string& name) {
    for (auto& s : arrMusics)
        if (s->getNameSound() == name) return s;
    return nullptr;
}

void ControlSounds::playSound(const std::string& name, double volume, int loops, bool restart) {
    if (!ClassSetDataGame::isSound) return;
    if (loops == 0) loops = 100000;
    auto effect = registeredEffect(name);
    if (!effect) {
        rt::trace("!NO SOUND " + name);
        return;
    }
    if (effect->getIsSoundPlay()) {
        if (!restart) return;
        // stop() also ends a running ramp, which play() does not, so an old fade cannot pull down
        // the new play's volume.
        effect->stop();
    }
    rt::trace("playSound " + name);
    effect->play(loops, volume);
}

void ControlSounds::playMusic(const std::string& name, double volume, int loops, double startMs) {
    // Remembered before the switch is tested, so the latest request is known even while music is
    // off.
    curMusicOptions = {name, volume, loops, false};
    if (!ClassSetDataGame::isMusic) return;
    if (loops == 0) loops = 100000;
    auto track = registeredMusic(name);
    // A track that plays already is left as it is, at its present volume.
    if (track && !track->getIsSoundPlay()) track->play(loops, volume, startMs);
}

void ControlSounds::setChangeValumeMusic(const std::string& name, double volume, double step) {
    // This becomes the volume setValumeAllMusicsToBackFromZero() returns to, even when music is
    // off or the track is not playing.
    curMusicOptions.volume = volume;
    if (!ClassSetDataGame::isMusic) return;
    rt::trace("setChangeValumeMusic");
    if (auto track = registeredMusic(name)) track->setVolume(volume, step);
}

void ControlSounds::setChangeValumeSound(const std::string& name, double volume, double step) {
    if (!ClassSetDataGame::isSound) return;
    if (auto effect = registeredEffect(name)) effect->setVolume(volume, step);
}

void ControlSounds::stopMusic(const std::string& name) {
    for (auto& s : arrMusics)
        if (s->getNameSound() == name) s->stop();
}

void ControlSounds::stopAllMusic() {
    for (auto& s : arrMusics) s->stop();
}

void ControlSounds::stopSound(const std::string& name, bool all) {
    for (auto& s : arrSounds) {
        if (s->getNameSound() != name) continue;
        s->stop();
        if (!all) return;
    }
}

// Reaches registered effects only; sounds made by loadSound() or loadAndPlay() must be stopped by
// whoever holds them.
void ControlSounds::stopAllSounds(const std::string& spare) {
    for (auto& s : arrSounds)
        if (s->getNameSound() != spare) s->stop();
}

std::shared_ptr<ClassSoundCompleted> ControlSounds::loadSound(const std::string& name) {
    auto sound = makeSound(name);
    if (!sound) {
        rt::trace("не найден звук '" + name + "'");
        return nullptr;
    }
    return std::make_shared<ClassSoundCompleted>(sound, name);
}

std::shared_ptr<ClassSoundCompleted> ControlSounds::loadAndPlay(const std::string& name, int loops, double volume,
                                                                bool force) {
    // force plays the sound even with effects switched off. A returned object may still be silent
    // when no channel was free, so getIsSoundPlay() tells whether it started.
    if (!ClassSetDataGame::isSound && !force) return nullptr;
    auto sound = loadSound(name);
    if (sound) sound->play(loops, volume);
    return sound;
}

// The remembered volume is left alone, which is what makes the way back possible. The track keeps
// playing at 0; from volume 1 the fade takes about 20 frames.
void ControlSounds::setValumeAllMusicsToZero() {
    for (const std::string& name : arrStrMusic)
        if (auto track = registeredMusic(name)) track->setVolume(0, 0.05);
}

// Fades only the last requested track, and only if it is still playing, since setVolume() ignores
// a stopped one; a stopped track needs playMusic().
void ControlSounds::setValumeAllMusicsToBackFromZero() {
    if (auto track = registeredMusic(curMusicOptions.name)) track->setVolume(curMusicOptions.volume, 0.05);
}

