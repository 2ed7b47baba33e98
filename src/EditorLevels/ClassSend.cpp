/*
 * Shows a form filled from the saved store and writes the user's details back when it closes.
 * openSend loads the fields, puts the level document into a hidden one, brings the daily counter
 * up to date and only then hooks the buttons. Both buttons lead to close, which saves, unhooks and
 * drops the clip.
 */
#include "src/EditorLevels/ClassSend.h"

#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/services/Calendar.h"
#include "runtime/services/Store.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ClassSetDataGame.h"

namespace {
// Form field -> store key.
constexpr std::pair<const char*, const char*> kFields[] = {
    {"nameLevel", "myNameLevel"}, {"nameNick", "myNameNike"}, {"Contry", "myContry"}, {"e_mail", "myEmail"}};
}  // namespace

ClassSend::ClassSend() = default;

bool ClassSend::openSend(const rt::XmlDocument& document) {
    movieSend = ScreenArt::interfaceClip("send_table");
    if (!movieSend) return false;
    auto store = ClassSetDataGame::store();
    for (auto [field, key] : kFields)
        if (auto t = ScreenArt::child<rt::TextField>(movieSend, field))
            if (auto v = store->get(key).asString()) t->setText(*v);
    if (auto code = ScreenArt::child<rt::TextField>(movieSend, "Strcode")) {
        code->setText(document.toString());
        code->setVisible(false);
    }
    const int today = rt::Calendar::today().day;
    // A missing or non-numeric rememberDate gives an empty optional, which never equals today, so
    // the count restarts then too. This comes before the remainder is worked out below.
    if (!store->has("kolSend") || store->get("rememberDate").toNumber() != std::optional<double>(today))
        store->set("kolSend", 0.0);
    if (auto left = ScreenArt::child<rt::TextField>(movieSend, "ost"))
        left->appendText(std::to_string(kSendsPerDay - int(store->get("kolSend").toNumber().value_or(0))));
    addChild(movieSend);
    hook(true);
    return true;
}

void ClassSend::hook(bool on) {
    for (const char* name : {"but_ok", "but_no"}) {
        auto b = ScreenArt::child(movieSend, name);
        if (!b) continue;
        if (on) b->addEventListener(rt::MouseEvent::CLICK, this, &ClassSend::close);
        else b->removeEventListener(rt::MouseEvent::CLICK, this, &ClassSend::close);
    }
}

void ClassSend::close(rt::MouseEvent&) {
    if (!movieSend) return;
    auto store = ClassSetDataGame::store();
    for (auto [field, key] : kFields)
        if (std::string(field) != "nameLevel")
            if (auto t = ScreenArt::child<rt::TextField>(movieSend, field)) store->set(key, t->text());
    hook(false);
    ScreenArt::detach(movieSend);
    movieSend.reset();
}
