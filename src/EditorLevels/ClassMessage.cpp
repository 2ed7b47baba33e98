/*
 * Wraps a dialog clip whose buttons each turn a click into an event of the box's own. The
 * constructor fetches the clip and hooks the buttons; from then on a click runs its press handler,
 * which passes the matching event type to tell for dispatch. Without the clip the box stays empty.
 */
#include "src/EditorLevels/ClassMessage.h"

#include "runtime/events/MouseEvent.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ClassMath.h"
#include "src/shell/kestrune.h"

namespace {
constexpr double kLoneOkX = 353;
}

ClassMessage::ClassMessage() {
    movieMessage = ClassMath::getCopyMovie(kestrune::swfMoviesKonstructor, "message");
    if (!movieMessage) return;
    addChild(movieMessage);
    hook(true);
}

// Adding and removing go through one table, so each listener is removed with the same button and
// handler it was added with. A button absent from the clip is skipped.
void ClassMessage::hook(bool on) {
    using Handler = void (ClassMessage::*)(rt::MouseEvent&);
    const std::pair<const char*, Handler> buttons[] = {{"but_ok", &ClassMessage::pressOk}, {"but_no", &ClassMessage::pressNo},
                                                       {"but_close", &ClassMessage::pressClose},
                                                       {"but_cancel", &ClassMessage::pressCancel}};
    for (auto [name, m] : buttons) {
        auto b = ScreenArt::child(movieMessage, name);
        if (!b) continue;
        if (on) b->addEventListener(rt::MouseEvent::CLICK, this, m);
        else b->removeEventListener(rt::MouseEvent::CLICK, this, m);
    }
}

void ClassMessage::setLayout(const std::string& layout) {
    auto show = [&](const char* name, bool on) {
        if (auto b = ScreenArt::child(movieMessage, name)) b->setVisible(on);
    };
    show("but_ok", true);
    show("but_no", layout == msOkNo);
    show("but_close", layout == msOkClose);
    show("but_cancel", layout == msOkCancel);
    if (layout == msOk)
        if (auto ok = ScreenArt::child(movieMessage, "but_ok")) ok->setX(kLoneOkX);
}

void ClassMessage::tell(const char* type) {
    // Holds a reference during the dispatch, so a listener may drop its own last one. The box must
    // therefore be owned by a shared_ptr.
    auto keep = shared_from_this();
    dispatchEvent(rt::Event(type));
}
void ClassMessage::pressOk(rt::MouseEvent&) { tell(PRESS_OK); }
void ClassMessage::pressNo(rt::MouseEvent&) { tell(PRESS_NO); }
void ClassMessage::pressClose(rt::MouseEvent&) { tell(PRESS_CLOSE); }
void ClassMessage::pressCancel(rt::MouseEvent&) { tell(PRESS_CANCEL); }

void ClassMessage::hide() {
    if (movieMessage) ScreenArt::detach(movieMessage);
}

void ClassMessage::destroy() {
    if (!movieMessage) return;
    // Must precede removeChildren, because hook looks the buttons up by name inside the clip.
    hook(false);
    movieMessage->removeChildren();
    hide();
}
