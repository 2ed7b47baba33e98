/*
 * Shows a page clip and runs its two fades, both of which end in EVENT_COMPLETED. Each fade
 * therefore has its own handler, which removes itself when it fires, so the end of one is not
 * taken for the end of the other. extinction() stores the exit event name and extinctionDone()
 * dispatches it.
 */
#include "src/StructureGame/ClassBaseStructureGameElement.h"

#include "src/StructureGame/ScreenArt.h"

ClassBaseStructureGameElement::ClassBaseStructureGameElement(const std::string& linkageName, bool showAppearance) {
    movie = ScreenArt::structureClip(linkageName);
    if (showAppearance) {
        // Sized to the page clip before the clip is on the display.
        action(movie, ACTION_APPEARANCE);
        addEventListener(EVENT_COMPLETED, this, &ClassBaseStructureGameElement::appearanceDone);
    }
    if (movie) addChild(movie);
}

void ClassBaseStructureGameElement::appearanceDone(rt::Event&) {
    removeEventListener(EVENT_COMPLETED, this, &ClassBaseStructureGameElement::appearanceDone);
}

void ClassBaseStructureGameElement::extinction(const std::string& eventName) {
    // A listener may drop its reference to the page during the dispatch below; this keeps the page
    // alive until the method returns.
    auto keep = shared_from_this();
    currentEvent = eventName;
    if (!isShowDamping) {
        isShowDamping = true;
        dispatchEvent(rt::Event(eventName));
        return;
    }
    action(movie, ACTION_EXTINCTION);
    addEventListener(EVENT_COMPLETED, this, &ClassBaseStructureGameElement::extinctionDone);
}

void ClassBaseStructureGameElement::extinctionDone(rt::Event&) {
    auto keep = shared_from_this();
    removeEventListener(EVENT_COMPLETED, this, &ClassBaseStructureGameElement::extinctionDone);
    dispatchEvent(rt::Event(currentEvent));
}

void ClassBaseStructureGameElement::destroy() {
    ClassDamping::destroy();
    // The page can be destroyed in mid-fade, so both handlers may still be attached.
    removeEventListener(EVENT_COMPLETED, this, &ClassBaseStructureGameElement::appearanceDone);
    removeEventListener(EVENT_COMPLETED, this, &ClassBaseStructureGameElement::extinctionDone);
    if (movie) {
        movie->removeChildren();
        ScreenArt::detach(movie);
    }
    movie.reset();
    currentEvent.clear();
}
