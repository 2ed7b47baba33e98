#pragma once
// The save, load and delete dialogs of the player's level library (slots 1, 2, ... of the store, see
// LevelLibrary), from the editor dialog library. The editor adds this object on top of itself for a
// save or a load and listens for its three events (plain, type equal to value).
//
// Save stores the level under the typed name: over the first level of that name, without a question,
// or appended at the library's end; the store is flushed. Load copies the chosen level to the working
// slot 0. Delete takes the chosen row's level out of the run (the levels after it move up), flushes,
// and reopens the list. The remembered row outlives the dialogs.
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/services/XmlDocument.h"

namespace rt {
class List;
class MouseEvent;
}

class ClassShareObgects : public rt::Sprite {
public:
    static constexpr const char* NAME_LEVEL_READY = "NAME_LEVEL_READY";
    static constexpr const char* LOAD_OK = "LOAD_OK";
    static constexpr const char* CLOSE = "CLOSE";
    // The store key of the nick typed in the last save.
    static constexpr const char* NICK_KEY = "myNameNike";

    // The list row selected when the load dialog opens (0 when the program starts).
    static inline int selectedIndexLevel = 0;

    ClassShareObgects();

    // Opens the save dialog for the document with its number (unused), name and nick. False when the
    // dialog's art is missing (nothing opens).
    bool saveLevel(const rt::XmlDocument& document, double number, const std::string& name, const std::string& nick);
    bool loadLevel();
    // The name and nick of the last completed save.
    const std::string& getNameLevel() const { return savedName_; }
    const std::string& getNickName() const { return savedNick_; }
    void destroy();

    // Empties count + 1 slots from slot start on, flushing after each. Nothing calls it.
    static void clearShareLevels(int start, int count);

    // The open dialogs (none while closed).
    std::shared_ptr<rt::MovieClip> saveTable, loadTable;
    std::shared_ptr<rt::List> dataTable;

private:
    void saveOk(rt::MouseEvent& e);
    void saveNo(rt::MouseEvent& e);
    void loadOk(rt::MouseEvent& e);
    void loadNo(rt::MouseEvent& e);
    void loadDel(rt::MouseEvent& e);
    void hookSave(bool on);
    void hookLoad(bool on);
    void closeSave();
    // Takes the load dialog away; with tell, "CLOSE" follows.
    void closeLoad(bool tell);
    // The selected row's slot, or 0 when no row is selected.
    int selectedSlot() const;

    std::optional<rt::XmlDocument> document_;
    std::string savedName_, savedNick_;
};
