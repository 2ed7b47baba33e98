/*
 * Traces the click, then has ControlSounds start the effect "mClick01".
 */
#include "src/shell/ButtonsCkick.h"

#include "runtime/core/Trace.h"
#include "src/shell/ControlSounds.h"

void ButtonsCkick::play() {
    rt::trace("ButtonsCkick");
    ControlSounds::loadAndPlay("mClick01", 1, 1, false);
}
