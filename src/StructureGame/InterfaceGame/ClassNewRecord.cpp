/*
 * Shows a banner clip with a sound, holds it, then fades it out, using one frame listener at a
 * time: start adds hold, which replaces itself with fade, which removes itself at the end.
 */
#include "src/StructureGame/InterfaceGame/ClassNewRecord.h"

#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ControlSounds.h"

ClassNewRecord::ClassNewRecord() {
    movieRecord = ScreenArt::interfaceClip("levelRecord");
    if (movieRecord) {
        movieRecord->setVisible(false);
        addChild(movieRecord);
    }
}

void ClassNewRecord::start(double holdFrames) {
    if (movieRecord) movieRecord->setVisible(true);
    timeOnSprite = holdFrames;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassNewRecord::hold);
    ControlSounds::playSound("record", 0.3, 1);
}

void ClassNewRecord::hold(rt::Event&) {
    // A hold of 2 counts 1, 0, -1, so the switch to fading comes on the third frame.
    if (--timeOnSprite < 0) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassNewRecord::hold);
        addEventListener(rt::Event::ENTER_FRAME, this, &ClassNewRecord::fade);
    }
}

void ClassNewRecord::fade(rt::Event&) {
    changeAlpha -= 0.05;
    if (movieRecord) movieRecord->setAlpha(changeAlpha);
    if (changeAlpha < 0) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassNewRecord::fade);
        if (movieRecord) movieRecord->setVisible(false);
    }
}

void ClassNewRecord::destroy() {
    // Either phase may be running when the banner is destroyed, so both listeners are removed.
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassNewRecord::hold);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassNewRecord::fade);
    ScreenArt::detach(movieRecord);
}
