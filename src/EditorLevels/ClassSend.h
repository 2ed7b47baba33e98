#pragma once
// The send form of the level editor. The editor makes it and adds it at each start without opening
// it, so it shows nothing, and the bar's "send" command does nothing. Opened with a level document it
// would show the interface clip "send_table" (which the art does not have): the name, nick, country
// and e-mail from the store, the document in a hidden field and the sends left today; OK and No both
// close it and keep the nick, country and e-mail (without a flush). It sends nothing.
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/services/XmlDocument.h"

namespace rt {
class MouseEvent;
}

class ClassSend : public rt::Sprite {
public:
    static constexpr int kSendsPerDay = 10;

    std::shared_ptr<rt::MovieClip> movieSend;

    ClassSend();
    // False when the form's art is missing.
    bool openSend(const rt::XmlDocument& document);
    // Does nothing.
    void destroy() {}

private:
    void close(rt::MouseEvent& e);
    void hook(bool on);
};
