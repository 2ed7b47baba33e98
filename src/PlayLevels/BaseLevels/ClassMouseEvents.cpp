/*
 * Collects pointer events into flags that last until the next update(), so game code can poll them
 * in its frame instead of reacting inside the event. setListenMouse() starts this and destroy()
 * ends it.
 */
#include "src/PlayLevels/BaseLevels/ClassMouseEvents.h"

// The private on... methods are registered and call the virtual mouse... methods, so an override
// gets the event without registering itself. removeListenMouse() has to name the same pairs.
void ClassMouseEvents::setListenMouse() {
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassMouseEvents::onDown);
    addEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassMouseEvents::onUp);
    addEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassMouseEvents::onOut);
    addEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassMouseEvents::onOver);
    addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &ClassMouseEvents::onMove);
}

void ClassMouseEvents::removeListenMouse() {
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassMouseEvents::onDown);
    removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassMouseEvents::onUp);
    removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassMouseEvents::onOut);
    removeEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassMouseEvents::onOver);
    removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &ClassMouseEvents::onMove);
}

// An override that needs the flags must read them before it calls this.
void ClassMouseEvents::update() { isMouseDown = isMouseUp = isMouseOut = isMouseOver = isMouseMove = false; }

void ClassMouseEvents::mouseDown(rt::MouseEvent& e) {
    // The stage position becomes local to this object. Only a press stores its point; moves leave
    // it unchanged.
    pointMouseEvent = globalToLocal({e.stageX, e.stageY});
    isMouseDown = true;
}
void ClassMouseEvents::mouseUp(rt::MouseEvent&) { isMouseUp = true; }
void ClassMouseEvents::mouseOut(rt::MouseEvent&) { isMouseOut = true; }
void ClassMouseEvents::mouseOver(rt::MouseEvent&) { isMouseOver = true; }
void ClassMouseEvents::mouseMove(rt::MouseEvent&) { isMouseMove = true; }

void ClassMouseEvents::destroy() {
    pointMouseEvent = {};
    removeListenMouse();
}
