/*
 * Opens a save form or a level list as a child of this sprite, hooks its buttons by name and turns
 * their clicks into LevelLibrary writes and plain events. A save keeps the document in document_
 * from saveLevel until the form closes. Closing follows one order in both dialogs: listeners off,
 * clip detached, pointers reset, then any "CLOSE", so a listener that opens a dialog from that
 * event finds the old one gone. The remembered row is static and so passes from one object to the
 * next.
 */
#include "src/EditorLevels/ClassShareObgects.h"

#include <charconv>

#include "runtime/controls/List.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/services/Store.h"
#include "src/EditorLevels/LevelLibrary.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ClassMath.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/kestrune.h"

ClassShareObgects::ClassShareObgects() = default;

// --- save

bool ClassShareObgects::saveLevel(const rt::XmlDocument& document, double, const std::string& name,
                                  const std::string& nick) {
    // Reopening over an open form dispatches "CLOSE" for the old one first. It has to happen
    // before document_ is set, because closeSave empties it.
    if (saveTable) closeSave();
    saveTable = ClassMath::getCopyMovie(kestrune::swfMoviesKonstructor, "save_table");
    if (!saveTable) return false;
    document_ = document;
    if (auto caption = ScreenArt::child<rt::TextField>(saveTable, "isSaveShare")) caption->setText("SAVE LEVEL");
    if (auto nickField = ScreenArt::child<rt::TextField>(saveTable, "nameNick")) {
        // The nick "Player" gives way to the nick kept in the store, if there is one. Another nick
        // is shown as it came, and an empty one becomes "Nelmo".
        std::optional<std::string> stored = ClassSetDataGame::store()->get(NICK_KEY).asString();
        if (nick == "Player" && stored) nickField->setText(*stored);
        else nickField->setText(nick.empty() ? "Nelmo" : nick);
    }
    addChild(saveTable);
    if (auto nameField = ScreenArt::child<rt::TextField>(saveTable, "nameLevel")) {
        nameField->setText(name.empty() ? "Level 1" : name);
        // The name is selected and focused so that typing replaces the suggestion. This comes
        // after addChild because the field reaches a stage only through its parents.
        nameField->setSelection(0, 200);
        nameField->setAlwaysShowSelection(true);
        if (rt::Stage* s = nameField->stage()) s->setFocus(nameField.get());
    }
    hookSave(true);
    return true;
}

// Finds the buttons through saveTable, so it must run before that pointer is reset. A button the
// art lacks is skipped.
void ClassShareObgects::hookSave(bool on) {
    for (auto [name, m] : {std::pair{"but_ok", &ClassShareObgects::saveOk}, std::pair{"but_no", &ClassShareObgects::saveNo}}) {
        auto b = ScreenArt::child(saveTable, name);
        if (!b) continue;
        if (on) b->addEventListener(rt::MouseEvent::CLICK, this, m);
        else b->removeEventListener(rt::MouseEvent::CLICK, this, m);
    }
}

void ClassShareObgects::saveOk(rt::MouseEvent&) {
    if (!saveTable || !document_) return;
    // A listener of the events below may let go of the last outside reference while closeSave
    // still has to run.
    auto keep = shared_from_this();
    auto nameField = ScreenArt::child<rt::TextField>(saveTable, "nameLevel");
    auto nickField = ScreenArt::child<rt::TextField>(saveTable, "nameNick");
    const std::string name = nameField ? nameField->text() : "";
    const std::string nick = nickField ? nickField->text() : "";
    // With levels "A" and "B" stored, typing "B" gives slot 2 and overwrites it, while "C" gives 0
    // and then the free slot 3.
    int slot = LevelLibrary::slotNamed(name);
    if (slot == 0) slot = LevelLibrary::firstFreeSlot();
    rt::XmlElement jopa = document_->root().firstChild("jopa");
    // The name must be in the document before put, since the library keeps no separate names and
    // reads them back from this attribute.
    jopa.setAttribute("nameLevel", name);
    jopa.setAttribute("nickLevel", nick);
    LevelLibrary::put(slot, *document_);
    ClassSetDataGame::store()->set(NICK_KEY, nick);
    LevelLibrary::flush();
    // Set before the event, so that its listener can already ask for the new name and nick.
    // "CLOSE" follows from closeSave.
    savedName_ = name;
    savedNick_ = nick;
    dispatchEvent(rt::Event(NAME_LEVEL_READY));
    closeSave();
}

void ClassShareObgects::saveNo(rt::MouseEvent&) {
    auto keep = shared_from_this();
    closeSave();
}

// A second call finds no form and returns, so one form gives at most one "CLOSE".
void ClassShareObgects::closeSave() {
    if (!saveTable) return;
    hookSave(false);
    ScreenArt::detach(saveTable);
    saveTable.reset();
    document_.reset();
    dispatchEvent(rt::Event(CLOSE));
}

// --- load and delete

bool ClassShareObgects::loadLevel() {
    // Unlike the save form, a list that is still open is replaced without a "CLOSE".
    if (loadTable) closeLoad(false);
    loadTable = ClassMath::getCopyMovie(kestrune::swfMoviesKonstructor, "load_table");
    if (!loadTable) return false;
    dataTable = ScreenArt::child<rt::List>(loadTable, "dataTable");
    if (dataTable) {
        std::vector<std::string> names = LevelLibrary::names();
        // Each row carries its slot number as text: row 0 holds "1". selectedSlot reads it back.
        for (std::size_t i = 0; i < names.size(); ++i) dataTable->addItem(names[i], std::to_string(i + 1));
        // The remembered row may lie past the end of a library that has since shrunk or is empty;
        // then no row is selected here.
        if (selectedIndexLevel >= 0 && selectedIndexLevel < dataTable->length()) {
            dataTable->setSelectedIndex(selectedIndexLevel);
            dataTable->scrollToIndex(selectedIndexLevel);
        }
    }
    addChild(loadTable);
    hookLoad(true);
    return true;
}

void ClassShareObgects::hookLoad(bool on) {
    for (auto [name, m] : {std::pair{"but_ok", &ClassShareObgects::loadOk}, std::pair{"but_no", &ClassShareObgects::loadNo},
                           std::pair{"but_del", &ClassShareObgects::loadDel}}) {
        auto b = ScreenArt::child(loadTable, name);
        if (!b) continue;
        if (on) b->addEventListener(rt::MouseEvent::CLICK, this, m);
        else b->removeEventListener(rt::MouseEvent::CLICK, this, m);
    }
}

int ClassShareObgects::selectedSlot() const {
    const rt::ListItem* row = dataTable ? dataTable->selectedItem() : nullptr;
    if (!row) return 0;
    int n = 0;
    // The whole text must be a positive number: "12" gives 12, but "12a" and "0" give 0, which
    // callers take as no choice.
    auto [end, ec] = std::from_chars(row->data.data(), row->data.data() + row->data.size(), n);
    return ec == std::errc() && end == row->data.data() + row->data.size() && n > 0 ? n : 0;
}

void ClassShareObgects::loadOk(rt::MouseEvent&) {
    const int n = selectedSlot();
    if (n == 0) return;
    auto keep = shared_from_this();
    auto doc = LevelLibrary::level(n);
    // With no row chosen, or no document in the slot, the dialog stays open and nothing is
    // dispatched.
    if (!doc) return;
    selectedIndexLevel = n - 1;
    ClassSetDataGame::saveXMLLevelToShara(*doc, 0);
    dispatchEvent(rt::Event(LOAD_OK));
    closeLoad(true);
}

void ClassShareObgects::loadNo(rt::MouseEvent&) {
    auto keep = shared_from_this();
    closeLoad(true);
}

// Deletes the selected row's level only (not every level of its name) and flushes at once, so a
// delete the list has shown is durable. The row above the deleted one is remembered (the first row
// when the first went; the row two above when the last went).
void ClassShareObgects::loadDel(rt::MouseEvent&) {
    const int n = selectedSlot();
    if (n == 0) return;
    auto keep = shared_from_this();
    // With five levels, deleting slot 3 ends at row 1 (slot 2), deleting slot 5 at row 2 (slot 3),
    // and deleting slot 1 at -1, raised to 0. The size is compared before the remove shortens the
    // run.
    int remembered = n - 1;
    if (n == LevelLibrary::size()) remembered -= 1;
    LevelLibrary::remove(n);
    LevelLibrary::flush();
    remembered -= 1;
    selectedIndexLevel = remembered < 0 ? 0 : remembered;
    // The list is rebuilt from the store without a "CLOSE", so the owner does not take the delete
    // for the end of the dialog.
    closeLoad(false);
    loadLevel();
}

void ClassShareObgects::closeLoad(bool tell) {
    if (!loadTable) return;
    hookLoad(false);
    ScreenArt::detach(loadTable);
    loadTable.reset();
    dataTable.reset();
    if (tell) dispatchEvent(rt::Event(CLOSE));
}

void ClassShareObgects::destroy() {
    // A dialog still open goes without a "CLOSE": its owner is going too.
    if (saveTable) {
        hookSave(false);
        ScreenArt::detach(saveTable);
        saveTable.reset();
    }
    closeLoad(false);
    document_.reset();
}

void ClassShareObgects::clearShareLevels(int start, int count) {
    for (int n = start; n <= start + count; ++n) {
        LevelLibrary::clear(n);
        LevelLibrary::flush();
    }
}
