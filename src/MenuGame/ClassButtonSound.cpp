/*
 * Keeps each toggle's state in the current label of its clip: the handlers read the label, move to
 * its counterpart and, on a click, pass the new state on to the sound and settings code. The
 * constructor makes and hooks the clips, but setPosition has to follow, as it adds them as
 * children and picks their first look from the isSound and isMusic flags. Either clip may be
 * missing, and the steps check for that.
 */
#include "src/MenuGame/ClassButtonSound.h"

#include "runtime/events/MouseEvent.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ButtonsCkick.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ControlSounds.h"

ClassButtonSound::ClassButtonSound() {
    but_sound = ScreenArt::interfaceClip("btnSound");
    but_music = ScreenArt::interfaceClip("btnMusic");
    if (but_sound) but_sound->setName("but_sound");
    if (but_music) but_music->setName("but_music");
    hook(but_sound);
    hook(but_music);
}

void ClassButtonSound::hook(const std::shared_ptr<rt::MovieClip>& clip) {
    if (!clip) return;
    clip->setButtonMode(true);
    // With the inner parts out of play, moving the mouse across them does not send extra over and
    // out events.
    clip->setMouseChildren(false);
    clip->addEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassButtonSound::over);
    clip->addEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassButtonSound::out);
    clip->addEventListener(rt::MouseEvent::CLICK, this, &ClassButtonSound::click);
}

void ClassButtonSound::unhook(const std::shared_ptr<rt::MovieClip>& clip) {
    if (!clip) return;
    clip->removeEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassButtonSound::over);
    clip->removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassButtonSound::out);
    clip->removeEventListener(rt::MouseEvent::CLICK, this, &ClassButtonSound::click);
}

void ClassButtonSound::setPosition(const rt::Point& sound, const rt::Point& music, double scale) {
    for (auto& [clip, p] : {std::pair{but_sound, sound}, std::pair{but_music, music}}) {
        if (!clip) continue;
        clip->setX(p.x);
        clip->setY(p.y);
        clip->gotoAndStop("on");
        clip->setScaleX(scale);
        clip->setScaleY(scale);
    }
    if (but_sound) addChild(but_sound);
    if (but_music) addChild(but_music);
    // The loop has put both clips at "on", so only the off cases are left to handle.
    if (but_music && !ClassSetDataGame::isMusic) but_music->gotoAndStop("off");
    if (but_sound && !ClassSetDataGame::isSound) but_sound->gotoAndStop("off");
}

// Compares the object whose listener is running, and gives null when it is neither toggle.
std::shared_ptr<rt::MovieClip> ClassButtonSound::toggleOf(const rt::MouseEvent& e) const {
    if (but_sound && e.currentTarget() == but_sound.get()) return but_sound;
    if (but_music && e.currentTarget() == but_music.get()) return but_music;
    return nullptr;
}

void ClassButtonSound::over(rt::MouseEvent& e) {
    currentMovie = toggleOf(e);
    if (!currentMovie) return;
    std::string label = currentMovie->currentLabel();
    if (label == "on") currentMovie->gotoAndStop("mouseOn_1");
    else if (label == "off") currentMovie->gotoAndStop("mouseOn_2");
}

// Undoes the hover look of the state as it is now. A toggle that was "on", then hovered and
// clicked, stands at "mouseOn_2" and so leaves to "off".
void ClassButtonSound::out(rt::MouseEvent& e) {
    currentMovie = toggleOf(e);
    if (!currentMovie) return;
    std::string label = currentMovie->currentLabel();
    if (label == "mouseOn_1") currentMovie->gotoAndStop("on");
    else if (label == "mouseOn_2") currentMovie->gotoAndStop("off");
}

void ClassButtonSound::click(rt::MouseEvent& e) {
    // A listener of the event below may release this object while the handler is still running.
    auto keep = shared_from_this();
    currentMovie = toggleOf(e);
    ButtonsCkick::play();
    if (!currentMovie) return;
    // The kind comes from the clip's class name, case included: a name without "Sound" counts as
    // music.
    bool isEffects = currentMovie->className().find("Sound") != std::string::npos;
    std::string label = currentMovie->currentLabel();
    if (label == "mouseOn_1") {
        currentMovie->gotoAndStop("mouseOn_2");
        if (isEffects) {
            EVENT_PressButton = SOUND_OFF;
            ControlSounds::stopAllSounds();
            ClassSetDataGame::setSoundPlay(false);
        } else {
            EVENT_PressButton = MUSIC_OFF;
            // Music is turned down to 0 here, and the branch that switches it on sets the volume
            // again as its last step.
            ControlSounds::setChangeValumeMusic("musGame", 0);
            ClassSetDataGame::setMusicPlay(false);
        }
    } else if (label == "mouseOn_2") {
        currentMovie->gotoAndStop("mouseOn_1");
        if (isEffects) {
            EVENT_PressButton = SOUND_ON;
            ClassSetDataGame::setSoundPlay(true);
        } else {
            EVENT_PressButton = MUSIC_ON;
            ClassSetDataGame::setMusicPlay(true);
            const MusicOptions& o = ControlSounds::curMusicOptions;
            // The last track is started again only if one has been recorded.
            if (!o.empty) ControlSounds::playMusic(o.name, o.volume, o.loops);
            ControlSounds::setChangeValumeMusic("musGame", ClassSetDataGame::volumeMusGame);
        }
    } else {
        // From another label the click is heard, but no state changes and no event goes out.
        return;
    }
    dispatchEvent(rt::Event(EVENT_PRESS));
}

void ClassButtonSound::destroy() {
    unhook(but_sound);
    unhook(but_music);
    ScreenArt::detach(but_sound);
    ScreenArt::detach(but_music);
}
