#pragma once
// The level editor's screen: the canvas, the bar, the palette and property panel, the library and
// share dialogs, the document window (key E) and the import window (key I, or the bar's IMPORT).
// Built from the working level in store slot 0; every change report writes slot 0 (and "lastLevel"
// 0) and, when the level changed, pushes a snapshot on the undo stack.
//
// The undo stack, the mode and the change mark are static: they cross editor instances, loads,
// imports and test plays. Each undo steps back one snapshot; the bottom snapshot is reloaded by every
// further undo. At most kUndoLimit snapshots are kept, the oldest dropped first.
//
// Exits: "TEST" at once (the canvas has released any group, so slot 0 holds the state on screen);
// "SELECTOR" and "MENU" after the fade-out.
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/services/XmlDocument.h"
#include "src/StructureGame/ClassDamping.h"

class ClassButtonSound;
class ClassChareLevel;
class ClassDoLevel;
class ClassKonstructor;
class ClassLevel;
class ClassMenuKonstruktor;
class ClassMessage;
class ClassSend;
class ClassShareObgects;
namespace rt {
class MouseEvent;
class TextField;
}

class ClassEditor : public ClassDamping {
public:
    static constexpr const char* MENU = "MENU";
    static constexpr const char* TEST = "TEST";
    static constexpr const char* SELECTOR = "SELECTOR";
    static constexpr const char* SOUND_ON = "SOUND_ON";
    static constexpr const char* SOUND_OFF = "SOUND_OFF";
    static constexpr const char* MUSIC_ON = "MUSIC_ON";
    static constexpr const char* MUSIC_OFF = "MUSIC_OFF";
    // Modes.
    static constexpr const char* CREATE = "CREATE";
    static constexpr const char* NEWWINDOWS = "NEWWINDOWS";
    static constexpr std::size_t kUndoLimit = 100;
    static constexpr const char* IMPORT_PROMPT = "Paste the data of level into this window";

    // Static state of the whole run.
    static inline std::string rezhim;
    static inline std::vector<rt::XmlDocument> arrUndo;
    static inline bool isPush = false;
    static inline bool wasChangeOnLevel = false;

    ClassEditor();
    ~ClassEditor() override;

    void startCreate();
    // The level on the canvas as a level document.
    rt::XmlDocument getStrLevel();
    void destroy() override;

    // The parts of one build (none after destroy()).
    std::shared_ptr<ClassLevel> objectLevel;
    std::shared_ptr<ClassMenuKonstruktor> objectMenu;
    std::shared_ptr<ClassKonstructor> objectKonstructor;
    std::shared_ptr<ClassDoLevel> objectDoLevel;
    std::shared_ptr<ClassShareObgects> objectShare;
    std::shared_ptr<ClassChareLevel> objectChareLevel;
    std::shared_ptr<ClassButtonSound> objectButtonSound;
    std::shared_ptr<ClassSend> objectSend;
    std::shared_ptr<ClassMessage> objectMessage;
    // The document or import window while one is open.
    std::shared_ptr<rt::MovieClip> codeWindow;
    bool isImport = false;

private:
    void hook(bool on);
    void levelChange();
    void onLevelChange(rt::Event& e);
    void onTeloVybrano(rt::Event& e);
    void onPressOnLevel(rt::Event& e);
    void onTest(rt::Event& e);
    void onLookKoord(rt::Event& e);
    void onStartImport(rt::Event& e);
    void onShowCodeLevel(rt::Event& e);
    void onTeloPeredano(rt::Event& e);
    void onChangeGabarits(rt::Event& e);
    void onChangeFon(rt::Event& e);
    void onChangeType(rt::Event& e);
    void onChangeState(rt::Event& e);
    void onChangeMoveL(rt::Event& e);
    void onChangeAlpha(rt::Event& e);
    void onMenu(rt::Event& e);
    void onSound(rt::Event& e);

    void release();
    void test();
    void clear();
    void undo();
    void save();
    void load();
    void share();
    void exitTo(const char* event);
    void fadeDone(rt::Event& e);

    void onNameLevelReady(rt::Event& e);
    void onDialogsClose(rt::Event& e);
    void closeDialogs();
    void onLoadOk(rt::Event& e);
    void onShareClose(rt::Event& e);

    bool openTextWindow();
    std::shared_ptr<rt::TextField> codeField() const;
    void showTextWindow(void (ClassEditor::*ok)(rt::MouseEvent&), int selectionEnd);
    void showCodeLevel();
    void closeCodeLevel(rt::MouseEvent& e);
    void startImport();
    void importOk(rt::MouseEvent& e);
    void closeTextWindow(void (ClassEditor::*ok)(rt::MouseEvent&));
    void resume();
    void showMessage(const std::string& text);
    void messageOk(rt::Event& e);

    std::string pendingExit_;
};
