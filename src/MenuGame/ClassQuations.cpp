/*
 * Wraps the dialog clip and turns a click on either button into one event for the owner, which
 * then has to detach the dialog and call destroy().
 */
#include "src/MenuGame/ClassQuations.h"

#include "runtime/events/MouseEvent.h"
#include "src/StructureGame/ScreenArt.h"

ClassQuations::ClassQuations() {
    movieQuat = ScreenArt::structureClip("QuationYesNo");
    but_ok = ScreenArt::child(movieQuat, "but_ok");
    but_no = ScreenArt::child(movieQuat, "but_no");
    if (but_ok) but_ok->addEventListener(rt::MouseEvent::CLICK, this, &ClassQuations::ok);
    if (but_no) but_no->addEventListener(rt::MouseEvent::CLICK, this, &ClassQuations::no);
    if (movieQuat) addChild(movieQuat);
}

void ClassQuations::ok(rt::MouseEvent&) {
    // The listener may drop the owner's reference during the dispatch, as the level select does,
    // so this one keeps the dialog alive until it returns.
    auto keep = shared_from_this();
    dispatchEvent(rt::Event(ClickOK));
}

void ClassQuations::no(rt::MouseEvent&) {
    auto keep = shared_from_this();
    dispatchEvent(rt::Event(ClickNO));
}

void ClassQuations::destroy() {
    if (but_ok) but_ok->removeEventListener(rt::MouseEvent::CLICK, this, &ClassQuations::ok);
    if (but_no) but_no->removeEventListener(rt::MouseEvent::CLICK, this, &ClassQuations::no);
    ScreenArt::detach(movieQuat);
}
