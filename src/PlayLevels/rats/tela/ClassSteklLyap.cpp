/*
 * Breaks like other glass, then puts one splash at its own position in the same parent.
 */
#include "src/PlayLevels/rats/tela/ClassSteklLyap.h"

#include "src/PlayLevels/rats/tela/ClassLyap.h"

void ClassSteklLyap::setBreak(int pause) {
    if (isBreak) return;
    ClassSteklThings::setBreak(pause);
    auto splash = ClassBaseGameObject::create<ClassLyap>();
    splash->setPosition(x(), y());
    if (parent()) parent()->addChild(splash);
}
