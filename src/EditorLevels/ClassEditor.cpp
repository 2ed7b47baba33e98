/*
 * Runs the level editing screen as the go-between of a canvas, a tool panel and a menu bar, which
 * never call each other here. startCreate() builds them from the working level in slot 0 and hooks
 * their events; destroy() takes everything apart, and an undo or a load is a destroy() followed by
 * a new startCreate(). Edits made in the panel are passed to the canvas, and levelChange() turns
 * the result into a document, stores it in slot 0 and adds it to the undo stack. Dialogs and text
 * windows stop the canvas through isStopAll while they are open, and whatever closes them must
 * start it again. The static mode string decides whether a test play or a clearing may begin.
 */
#include "src/EditorLevels/ClassEditor.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/services/Settings.h"
#include "src/EditorLevels/ClassChareLevel.h"
#include "src/EditorLevels/ClassDoLevel.h"
#include "src/EditorLevels/ClassKonstructor.h"
#include "src/EditorLevels/ClassLevel.h"
#include "src/EditorLevels/ClassMenuKonstruktor.h"
#include "src/EditorLevels/ClassMessage.h"
#include "src/EditorLevels/ClassSend.h"
#include "src/EditorLevels/ClassShareObgects.h"
#include "src/EditorLevels/LevelLibrary.h"
#include "src/MenuGame/ClassButtonSound.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ClassLinks.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/levels/LevelDocumentLimits.h"
#include "src/levels/LevelValue.h"
#include "src/shell/kestrune.h"

namespace {

// The screen's size in pixels. It limits where the panel may be restored and sizes the fade cover
// and the text window.
constexpr double kScreenW = 690, kScreenH = 460;

// Gives null for a missing object and for one that is not on a stage, so callers test the result
// before they move the focus.
rt::Stage* stageOf(const rt::DisplayObject* o) { return o ? o->stage() : nullptr; }

// A level clip's property as text: a kept text as it is, a number in its shortest form, "" unset.
std::string textProperty(const rt::DisplayObject& o, const char* key) {
    // The value is a variant, so a property of another kind, such as a bool, also comes out as "".
    const rt::PropertyValue& v = o.property(key);
    if (auto t = std::get_if<std::string>(&v)) return *t;
    if (auto d = std::get_if<double>(&v)) return LevelValue::shortestText(*d);
    return "";
}
// The same as a number: 0 for a text that is no number (documents come from players), held within
// the given range.
double numberProperty(const rt::DisplayObject& o, const char* key, double lo = -1e6, double hi = 1e6) {
    // Going through the text form lets a number kept as text and one kept as a double read alike.
    // With hi at 670, "900" gives 670. An infinite value gives 0 and not the nearer bound, because
    // the finite test comes before the clamp.
    double v = LevelValue::number(textProperty(o, key));
    return std::isfinite(v) ? std::clamp(v, lo, hi) : 0;
}

// A present attribute that is empty takes the fallback; a missing one stays missing.
void fillEmpty(rt::XmlElement e, const char* name, const std::string& fallback) {
    if (e.hasAttribute(name) && e.attribute(name).empty()) e.setAttribute(name, fallback);
}

// Every `nameLevel` of every `jopa` of the library's levels.
bool nameTaken(const std::string& name) {
    // Slots are tried from 1 upwards and the first one without a document ends the search, so this
    // counts on the library being filled without gaps. The working level in slot 0 is not looked
    // at.
    for (int n = 1;; ++n) {
        auto doc = LevelLibrary::level(n);
        if (!doc) return false;
        for (const rt::XmlElement& jopa : doc->root().children("jopa"))
            if (jopa.hasAttribute("nameLevel") && jopa.attribute("nameLevel") == name) return true;
    }
}

}  // namespace

ClassEditor::ClassEditor() = default;
ClassEditor::~ClassEditor() = default;

// --- building and tearing down

void ClassEditor::startCreate() {
    // On the way back from a test play the static mode still reads TEST, which keeps the mark of
    // unsaved changes. A build from any other mode clears it.
    if (rezhim != TEST) wasChangeOnLevel = false;
    rezhim = CREATE;

    // The reader is kept for the whole build, because getStrLevel() uses the same object to turn
    // the canvas back into a document.
    objectDoLevel = std::make_shared<ClassDoLevel>();
    ClassDoLevel::ReadLevel read = objectDoLevel->makeMovieLevelFromStr();
    // A reference into `read`, which therefore has to live until the end of this method. The clip
    // also carries the editor's own state as properties: names, background, chosen tab, panel
    // place and opacity.
    const std::shared_ptr<rt::Sprite>& clip = read.levelClip;
    objectLevel = std::make_shared<ClassLevel>(clip, "");
    // Children added later lie on top, so the canvas goes in first and the bar and the panel cover
    // it.
    addChild(objectLevel);

    objectMenu = std::make_shared<ClassMenuKonstruktor>();
    objectMenu->build();
    addChild(objectMenu);
    objectMenu->setLevelName("level: " + textProperty(*clip, "nameLevel"));
    objectMenu->setNickName("created by " + textProperty(*clip, "nickLevel"));

    objectButtonSound = std::make_shared<ClassButtonSound>();
    objectButtonSound->setPosition({133.6, 440}, {167.6, 440});
    objectButtonSound->setVisible(false);
    addChild(objectButtonSound);

    objectKonstructor = std::make_shared<ClassKonstructor>("");
    // The panel's background list is still empty here, as it is filled when the panel reaches the
    // stage. The panel remembers the index and applies it then.
    objectKonstructor->setFon(textProperty(*clip, "fon"));
    objectKonstructor->setAlphaKonstruktor(int(numberProperty(*clip, "alphaKonstruktor")));
    // The panel's caption stays within reach on the screen (y -300 is the folded panel).
    objectKonstructor->setStateKonstruktor({numberProperty(*clip, "xKonstruktor", -kScreenW / 2, kScreenW - 20),
                                            numberProperty(*clip, "yKonstruktor", ClassKonstructor::kFoldedY, kScreenH - 20)});
    // Choosing the tab makes the panel send CHANGE_TYPE even while it is being restored. The
    // editor is not listening yet, so this does not count as an edit.
    objectKonstructor->setSelectedType(textProperty(*clip, "selectedType"));
    objectKonstructor->setStateSliderL_XY(objectLevel->x(), objectLevel->y());
    if (read.setting) objectKonstructor->setSetting(read.setting->root());
    addChild(objectKonstructor);

    objectSend = std::make_shared<ClassSend>();
    addChild(objectSend);
    // The library dialog and the message box are created here but join the display list only when
    // save(), load() or showMessage() needs them.
    objectShare = std::make_shared<ClassShareObgects>();
    objectMessage = std::make_shared<ClassMessage>();

    // Hooked last, so that nothing the setters above send can write slot 0 or push a snapshot
    // while the screen is half built.
    hook(true);
    setY(kestrune::deltaY);
}

// Adds or removes the same set of listeners, so the two directions cannot drift apart: a new event
// needs just one more row in a table. Parts that do not exist are passed over.
void ClassEditor::hook(bool on) {
    using H = void (ClassEditor::*)(rt::Event&);
    const std::pair<const char*, H> canvas[] = {
        {ClassLevel::TELO_VYBRANO, &ClassEditor::onTeloVybrano},
        {ClassLevel::PRESS_ON_LEVEL, &ClassEditor::onPressOnLevel},
        {ClassLevel::LEVEL_CHANGE, &ClassEditor::onLevelChange},
        {ClassLevel::TEST, &ClassEditor::onTest},
        {ClassLevel::LOOK_KOORD_MOVIE_TELO, &ClassEditor::onLookKoord},
        {ClassLevel::START_IMPORT, &ClassEditor::onStartImport},
        {ClassLevel::SHOW_CODELEVEL, &ClassEditor::onShowCodeLevel}};
    const std::pair<const char*, H> panel[] = {
        {ClassKonstructor::TELO_PEREDANO, &ClassEditor::onTeloPeredano},
        {ClassKonstructor::CHANGE_GABARITS, &ClassEditor::onChangeGabarits},
        {ClassKonstructor::CHANGE_FON, &ClassEditor::onChangeFon},
        {ClassKonstructor::CHANGE_TYPE, &ClassEditor::onChangeType},
        {ClassKonstructor::CHANGE_STATE, &ClassEditor::onChangeState},
        {ClassKonstructor::CHANGE_MOVEL, &ClassEditor::onChangeMoveL},
        {ClassKonstructor::CHANGE_ALPHA, &ClassEditor::onChangeAlpha}};
    // The cast to void is needed because both arms of the conditional must have the same type, and
    // removeEventListener() returns nothing.
    for (auto [type, m] : canvas)
        if (objectLevel) on ? (void)objectLevel->addEventListener(type, this, m) : objectLevel->removeEventListener(type, this, m);
    for (auto [type, m] : panel)
        if (objectKonstructor)
            on ? (void)objectKonstructor->addEventListener(type, this, m) : objectKonstructor->removeEventListener(type, this, m);
    // The bar sends a single event for all its commands; onMenu() finds out which one from
    // curEvent.
    if (objectMenu) {
        if (on) objectMenu->addEventListener(ClassMenu::START_EVENT, this, &ClassEditor::onMenu);
        else objectMenu->removeEventListener(ClassMenu::START_EVENT, this, &ClassEditor::onMenu);
    }
    if (objectButtonSound) {
        if (on) objectButtonSound->addEventListener(objectButtonSound->EVENT_PRESS, this, &ClassEditor::onSound);
        else objectButtonSound->removeEventListener(objectButtonSound->EVENT_PRESS, this, &ClassEditor::onSound);
    }
}

void ClassEditor::destroy() {
    // Dropping parts and listeners can release the last outside owner, so the editor holds itself
    // until the method ends. This works only while a shared_ptr owns the editor; it must not be
    // called from the constructor or the destructor.
    auto keep = shared_from_this();
    objectMessage.reset();
    if (objectSend) {
        ScreenArt::detach(objectSend);
        objectSend->destroy();
        objectSend.reset();
    }
    if (objectButtonSound) {
        objectButtonSound->removeEventListener(objectButtonSound->EVENT_PRESS, this, &ClassEditor::onSound);
    }
    // The listeners go before the parts are destroyed, so nothing a part sends during its own
    // tear-down can reach a half-dismantled editor.
    hook(false);
    if (objectKonstructor) {
        objectKonstructor->destroy();
        ScreenArt::detach(objectKonstructor);
        objectKonstructor.reset();
    }
    if (objectLevel) {
        objectLevel->destroy();
        ScreenArt::detach(objectLevel);
        objectLevel.reset();
    }
    if (objectDoLevel) {
        objectDoLevel->destroy();
        objectDoLevel.reset();
    }
    if (objectMenu) {
        objectMenu->destroy();
        ScreenArt::detach(objectMenu);
        objectMenu.reset();
    }
    if (objectShare) {
        // save() and load() hook different sets of handlers. Every pairing is removed here instead
        // of keeping track of which dialog was open last.
        for (const char* e : {ClassShareObgects::NAME_LEVEL_READY, ClassShareObgects::CLOSE, ClassShareObgects::LOAD_OK}) {
            objectShare->removeEventListener(e, this, &ClassEditor::onNameLevelReady);
            objectShare->removeEventListener(e, this, &ClassEditor::onDialogsClose);
            objectShare->removeEventListener(e, this, &ClassEditor::onLoadOk);
        }
        ScreenArt::detach(objectShare);
        objectShare->destroy();
        objectShare.reset();
    }
    if (objectChareLevel) {
        objectChareLevel->removeEventListener(ClassChareLevel::CLOSE, this, &ClassEditor::onShareClose);
        objectChareLevel.reset();
    }
    if (codeWindow) {
        // The window may be the document one or the import one, each with its own OK handler, so
        // both are taken off.
        for (auto m : {&ClassEditor::closeCodeLevel, &ClassEditor::importOk})
            if (auto ok = ScreenArt::child(codeWindow, "but_ok")) ok->removeEventListener(rt::MouseEvent::CLICK, this, m);
        codeWindow.reset();
    }
    // Cleared along with the window; otherwise openTextWindow() would refuse to open another one
    // in the next build.
    isImport = false;
    objectButtonSound.reset();
    removeChildren();
    // A fade that is still running must not announce an exit for a screen that is gone, so both
    // its listener and the remembered event are dropped.
    removeEventListener(EVENT_COMPLETED, this, &ClassEditor::fadeDone);
    pendingExit_.clear();
    // The base class is torn down last, after everything this class has put on top of it.
    ClassDamping::destroy();
}

rt::XmlDocument ClassEditor::getStrLevel() {
    // Joins two sources: the bodies come from the live level clip and the settings from the panel.
    // Both must exist, so this is valid only between startCreate() and destroy(). The temporary
    // settings document lives until the call returns, which keeps its root valid.
    return objectDoLevel->makeStrLevelFromMovie(*objectLevel->getMovieLevel(), objectKonstructor->getSetting().root());
}

// --- the change report

void ClassEditor::levelChange() {
    // The canvas can hold back reports by setting isNoSave; then neither slot 0 nor the undo stack
    // is touched.
    if (!objectLevel || objectLevel->isNoSave) return;
    rt::XmlDocument doc = getStrLevel();
    // Comparing with the newest snapshot keeps reports that altered nothing from filling the stack
    // with equal entries. An empty stack takes the first document whatever it holds.
    if (arrUndo.empty() || !doc.equals(arrUndo.back())) {
        wasChangeOnLevel = true;
        // Tells undo() that the newest snapshot is the state now on screen, which has to be
        // skipped to get to an earlier one.
        isPush = true;
        arrUndo.push_back(doc);
        // The 101st snapshot pushes out the one at the front, which is the oldest, so 100 remain.
        if (arrUndo.size() > kUndoLimit) arrUndo.erase(arrUndo.begin());
    }
    // Slot 0 is written even when the document equals the newest snapshot, since the slot may hold
    // something else by then.
    ClassSetDataGame::saveXMLLevelToShara(doc, 0);
    ClassSetDataGame::saveNumLastLevel(0);
}

void ClassEditor::release() {
    // Called before the level is read, tested, rebuilt or left, so that a group of selected bodies
    // is not still held apart from the level.
    if (objectLevel) objectLevel->unloadMovieFromSeleralMovie();
}

// --- reports of the canvas

void ClassEditor::onLevelChange(rt::Event&) { levelChange(); }

void ClassEditor::onTeloVybrano(rt::Event&) {
    auto telo = objectLevel->getSelectedTelo();
    // The panel can show the values of one body only, so a selection of several leaves its fields
    // as they are.
    if (!telo || objectLevel->isSelectSeveralTels) return;
    objectKonstructor->showGabarits(*telo);
    rt::trace("TELO_VYBRANO " + telo->className() + " " + LevelValue::shortestText(telo->x()) + " " +
              LevelValue::shortestText(telo->y()));
}

void ClassEditor::onPressOnLevel(rt::Event&) {
    objectLevel->noFlash();
    objectKonstructor->hideGabarits();
}

void ClassEditor::onTest(rt::Event&) { test(); }

// The body's place and the panel's are compared on the screen.
void ClassEditor::onLookKoord(rt::Event&) { objectKonstructor->hideKonstructor(objectLevel->getScreenKoordCurentTelo()); }

void ClassEditor::onStartImport(rt::Event&) { startImport(); }
void ClassEditor::onShowCodeLevel(rt::Event&) { showCodeLevel(); }

// --- reports of the panel

void ClassEditor::onTeloPeredano(rt::Event&) {
    // selectedTelo is valid only while this event is being handled: the panel clears it as soon as
    // the call returns.
    objectLevel->addTelo(objectKonstructor->selectedTelo, objectKonstructor->getTypeSelected());
}

void ClassEditor::onChangeGabarits(rt::Event&) {
    rt::trace("changeGabarits Editor");
    // The whole list of values is handed over, and its element 0 tells which field was edited
    // last.
    objectLevel->setGabarits(objectKonstructor->getGabarits());
}

// The new background reaches slot 0 and the undo stack with the next change report.
void ClassEditor::onChangeFon(rt::Event&) { objectLevel->changeFon(objectKonstructor->getNameFon()); }

void ClassEditor::onChangeType(rt::Event&) {
    // The chosen tab is restored by startCreate(), so a switch of tabs goes through the change
    // report like an edit of a body.
    objectLevel->changeTypeSelected(objectKonstructor->getTypeSelected());
    levelChange();
}

void ClassEditor::onChangeState(rt::Event&) {
    auto p = objectKonstructor->getState();
    // Fractions are cut off, so a panel dropped at 12.7 is kept at 12. The folded height has no
    // fraction and survives this, which matters because the panel recognises it by exact
    // comparison.
    objectLevel->changeStateKonstkuktor(int(p.x), int(p.y));
    levelChange();
}

void ClassEditor::onChangeMoveL(rt::Event&) {
    objectLevel->setModeMoveL(objectKonstructor->getIsMoveLevel());
    levelChange();
}

void ClassEditor::onChangeAlpha(rt::Event&) {
    objectLevel->changeAlphaKonstkuktor(int(objectKonstructor->getAlpha()));
    levelChange();
}

// --- the bar

void ClassEditor::onMenu(rt::Event&) {
    auto keep = shared_from_this();
    // A copy, because undo() destroys the bar, and curEvent with it, before this method has ended.
    const std::string c = objectMenu->curEvent;
    if (c == ClassMenu::TEST) test();
    else if (c == ClassMenu::CLEAR) clear();
    else if (c == ClassMenu::SAVE) save();
    else if (c == ClassMenu::SHARE) share();
    else if (c == ClassMenu::LOAD) load();
    else if (c == ClassMenu::SELECTOR) exitTo(SELECTOR);
    else if (c == ClassMenu::MENU) exitTo(MENU);
    else if (c == ClassMenu::UNDO) undo();
    else if (c == ClassMenu::TUTORIAL) ClassLinks::goToLink(rt::Settings::tutorialPage());
    else if (c == ClassMenu::IMPORT) startImport();
}

void ClassEditor::onSound(rt::Event&) {
    auto keep = shared_from_this();
    // Passes the press on under another event name, so the owner of the screen listens to the
    // editor and need not know the button.
    dispatchEvent(rt::Event(objectButtonSound->EVENT_PressButton));
}

void ClassEditor::test() {
    // Only the plain editing mode may start a test, so a request made while a dialog has set
    // NEWWINDOWS is ignored.
    if (rezhim != CREATE) return;
    auto keep = shared_from_this();
    // Set before the event goes out, because the next startCreate() reads it to keep the change
    // mark and a listener may act at once.
    rezhim = TEST;
    release();
    dispatchEvent(rt::Event(TEST));
}

void ClassEditor::clear() {
    if (rezhim != CREATE) return;
    release();
    objectLevel->clearAll();
    // The body whose values the panel showed is gone, so its fields are emptied and disabled.
    objectKonstructor->hideGabarits();
}

void ClassEditor::undo() {
    if (arrUndo.empty()) return;
    auto keep = shared_from_this();
    release();
    // With A, B and C pushed and C on screen, the first undo drops C, loads B and leaves only A.
    // The second loads A and keeps it, so further ones load A again.
    if (isPush) {
        isPush = false;
        if (arrUndo.size() > 1) arrUndo.pop_back();
    }
    // Taken out before the pop below removes the element it comes from.
    rt::XmlDocument snapshot = arrUndo.back();
    if (arrUndo.size() > 1) arrUndo.pop_back();
    destroy();
    // Slot 0 must hold the snapshot before startCreate() builds from it. destroy() has already
    // unhooked the canvas, so no change report can overwrite the slot in between.
    ClassSetDataGame::saveXMLLevelToShara(snapshot, 0);
    startCreate();
}

void ClassEditor::exitTo(const char* event) {
    if (pendingExit_.size()) return;  // one exit at a time
    auto keep = shared_from_this();
    if (wasChangeOnLevel) {
        if (objectMessage) {
            if (std::string(event) == SELECTOR) objectMessage->destroy();
            else objectMessage->hide();
        }
        objectLevel->isStopAll = false;
    }
    release();
    // Only the name of the event is kept here; fadeDone() sends it once the darkening has ended. A
    // non-empty name also blocks a second exit.
    pendingExit_ = event;
    action(std::static_pointer_cast<rt::DisplayObjectContainer>(shared_from_this()), ACTION_EXTINCTION);
    // The cover darkens the screen, whatever the level's bounds are.
    if (movieDumping) {
        movieDumping->setScaleX(1);
        movieDumping->setScaleY(1);
        movieDumping->setWidth(kScreenW);
        movieDumping->setHeight(kScreenH);
        movieDumping->setX(0);
        movieDumping->setY(0);
    }
    addEventListener(EVENT_COMPLETED, this, &ClassEditor::fadeDone);
}

void ClassEditor::fadeDone(rt::Event&) {
    auto keep = shared_from_this();
    // The listener and the remembered name are cleared before the event is sent, because whoever
    // receives it may destroy this editor. The name travels in a local copy.
    removeEventListener(EVENT_COMPLETED, this, &ClassEditor::fadeDone);
    std::string e = pendingExit_;
    pendingExit_.clear();
    dispatchEvent(rt::Event(e));
}

// --- the library dialogs

void ClassEditor::save() {
    // The mode keeps test() and clear() from running, and isStopAll halts the canvas, until
    // closeDialogs() reverses both.
    rezhim = NEWWINDOWS;
    objectLevel->isStopAll = true;
    release();
    rt::XmlDocument doc = getStrLevel();
    addChild(objectShare);
    objectShare->addEventListener(ClassShareObgects::NAME_LEVEL_READY, this, &ClassEditor::onNameLevelReady);
    objectShare->addEventListener(ClassShareObgects::CLOSE, this, &ClassEditor::onDialogsClose);
    // A false result means that no dialog came up. No CLOSE event would follow, so the editor is
    // set free again at once. A missing name or nick is passed as empty text.
    if (!objectShare->saveLevel(doc, objectDoLevel->getNumLevel(doc), objectDoLevel->getNameLevel(doc).value_or(""),
                                objectDoLevel->getNickLevel(doc).value_or("")))
        closeDialogs();
}

void ClassEditor::onNameLevelReady(rt::Event&) {
    // The new names go to the bar for display and to the clip's properties, where the next
    // document picks them up. The dialog stays open; its own CLOSE event ends it.
    objectMenu->setLevelName("level: " + objectShare->getNameLevel());
    objectMenu->setNickName("created by " + objectShare->getNickName());
    auto clip = objectLevel->getMovieLevel();
    clip->setProperty("nameLevel", objectShare->getNameLevel());
    clip->setProperty("nickLevel", objectShare->getNickName());
    wasChangeOnLevel = false;
}

void ClassEditor::onDialogsClose(rt::Event&) { closeDialogs(); }

void ClassEditor::closeDialogs() {
    // The common ending of save() and load(). It unhooks the handlers of both, since it is not
    // told which one was open. The dialog object is only detached, so the next call can use it
    // again.
    if (objectLevel) objectLevel->isStopAll = false;
    if (objectShare) {
        objectShare->removeEventListener(ClassShareObgects::NAME_LEVEL_READY, this, &ClassEditor::onNameLevelReady);
        objectShare->removeEventListener(ClassShareObgects::CLOSE, this, &ClassEditor::onDialogsClose);
        objectShare->removeEventListener(ClassShareObgects::LOAD_OK, this, &ClassEditor::onLoadOk);
        ScreenArt::detach(objectShare);
    }
    // The focus may still be on a control of the dialog just removed, so the stage takes it back.
    if (rt::Stage* s = stageOf(this)) s->setFocus(s);
    rezhim = CREATE;
}

void ClassEditor::load() {
    rezhim = NEWWINDOWS;
    objectLevel->isStopAll = true;
    release();
    addChild(objectShare);
    objectShare->addEventListener(ClassShareObgects::CLOSE, this, &ClassEditor::onDialogsClose);
    objectShare->addEventListener(ClassShareObgects::LOAD_OK, this, &ClassEditor::onLoadOk);
    // As in save(), a dialog that did not open must not leave the canvas stopped.
    if (!objectShare->loadLevel()) closeDialogs();
}

// The chosen level is in slot 0 already; the undo stack stays, so an undo returns to the level
// shown before the load.
void ClassEditor::onLoadOk(rt::Event&) {
    auto keep = shared_from_this();
    // Closing comes first, as it puts the mode back to CREATE. The whole build is then replaced,
    // because the level is read from slot 0 only in startCreate().
    closeDialogs();
    destroy();
    wasChangeOnLevel = false;
    startCreate();
}

// --- the share dialog

void ClassEditor::share() {
    rezhim = NEWWINDOWS;
    objectLevel->isStopAll = true;
    release();
    // This dialog is made anew each time, since it receives the level's text as it stands at this
    // moment. The canvas has to be released beforehand for that text to be complete.
    objectChareLevel = std::make_shared<ClassChareLevel>(getStrLevel().toPrettyString(), rt::Settings::levelLinkUrl());
    // When the dialog could not open, everything set above is taken back and nothing is added to
    // the screen.
    if (!objectChareLevel->isOpen()) {
        objectChareLevel.reset();
        resume();
        rezhim = CREATE;
        return;
    }
    addChild(objectChareLevel);
    objectChareLevel->addEventListener(ClassChareLevel::CLOSE, this, &ClassEditor::onShareClose);
}

void ClassEditor::onShareClose(rt::Event&) {
    auto keep = shared_from_this();
    if (objectChareLevel) {
        objectChareLevel->removeEventListener(ClassChareLevel::CLOSE, this, &ClassEditor::onShareClose);
        ScreenArt::detach(objectChareLevel);
        objectChareLevel.reset();
    }
    if (objectLevel) objectLevel->isStopAll = false;
    rezhim = CREATE;
    if (rt::Stage* s = stageOf(this)) s->setFocus(s);
}

// --- the document and import windows

// The "codeLevels" window, the canvas stopped; false while one is open or when its art is missing.
bool ClassEditor::openTextWindow() {
    // Despite its name the flag stands for either text window, so the document and the import
    // window can never be open together.
    if (isImport) return false;
    isImport = true;
    objectLevel->isStopAll = true;
    codeWindow = ScreenArt::interfaceClip("codeLevels");
    if (!codeWindow) {
        // Without the art there is no OK button to end the state, so the flag and the stopped
        // canvas are put back here.
        isImport = false;
        resume();
        return false;
    }
    codeWindow->setWidth(kScreenW);
    codeWindow->setHeight(kScreenH);
    return true;
}

std::shared_ptr<rt::TextField> ClassEditor::codeField() const { return ScreenArt::child<rt::TextField>(codeWindow, "textCode"); }

// On top, its OK hooked, the text selected up to `selectionEnd` (kept visible) and the focus on it.
void ClassEditor::showTextWindow(void (ClassEditor::*ok)(rt::MouseEvent&), int selectionEnd) {
    addChild(codeWindow);
    // The same handler has to be given to closeTextWindow() later, because a listener is removed
    // by its exact method.
    if (auto b = ScreenArt::child(codeWindow, "but_ok")) b->addEventListener(rt::MouseEvent::CLICK, this, ok);
    if (auto field = codeField()) {
        field->setSelection(0, selectionEnd);
        field->setAlwaysShowSelection(true);
        if (rt::Stage* st = stageOf(this)) st->setFocus(field.get());
    }
}

void ClassEditor::resume() {
    if (objectLevel) objectLevel->isStopAll = false;
}

// Key E: the document, indented, selected for copying.
void ClassEditor::showCodeLevel() {
    // The window is tried before the mode changes, so a refusal leaves the editor in the mode it
    // had.
    if (!openTextWindow()) return;
    rezhim = NEWWINDOWS;
    release();
    if (auto field = codeField()) field->setText(getStrLevel().toPrettyString());
    showTextWindow(&ClassEditor::closeCodeLevel, 200000);
}

void ClassEditor::closeCodeLevel(rt::MouseEvent&) {
    auto keep = shared_from_this();
    closeTextWindow(&ClassEditor::closeCodeLevel);
    rezhim = CREATE;
}

void ClassEditor::closeTextWindow(void (ClassEditor::*ok)(rt::MouseEvent&)) {
    if (!codeWindow) return;
    // The member is emptied first and the window lives on in a local, so a nested call finds
    // nothing left to close while this one finishes.
    auto window = std::move(codeWindow);
    codeWindow.reset();
    if (auto b = ScreenArt::child(window, "but_ok")) {
        b->removeEventListener(rt::MouseEvent::CLICK, this, ok);
        window->removeChild(b.get());
    }
    ScreenArt::detach(window);
    isImport = false;
    resume();
    // The canvas gets the focus back so that keys work again without a click. The cast gives both
    // arms of the conditional one pointer type.
    if (rt::Stage* s = stageOf(this)) s->setFocus(objectLevel ? static_cast<rt::DisplayObject*>(objectLevel.get()) : s);
}

// Key I or the bar's IMPORT: a pasted text whose levels join the library.
void ClassEditor::startImport() {
    if (!openTextWindow()) return;
    if (auto field = codeField()) {
        field->setText(IMPORT_PROMPT);
        field->setSelectable(true);
    }
    showTextWindow(&ClassEditor::importOk, 20000);
}

// Every `jopa` of the pasted root becomes a library level in the next free slots, its name made
// unique with "_". A text that is not well-formed, or a level the game would refuse (over the
// document limits, told in the message box), leaves the window open and stores nothing; a text
// without any tag closes it. The library is flushed at once, so an import the window has closed on
// is durable.
void ClassEditor::importOk(rt::MouseEvent&) {
    if (!codeWindow) return;
    auto keep = shared_from_this();
    auto field = codeField();
    const std::string text = field ? field->text() : "";
    std::string reason;
    auto pasted = rt::XmlDocument::parse(text, &reason);
    if (!pasted) {
        // A text without any tag (the prompt, an empty field) holds no level: the way out.
        if (text.find('<') == std::string::npos) closeTextWindow(&ClassEditor::importOk);
        else rt::trace("import: not a level document: " + reason);
        return;
    }
    // Each level as it would be stored; one the game would refuse stops the whole import.
    std::vector<rt::XmlDocument> levels;
    // Each level is copied under a root of its own, the shape in which nameTaken() expects library
    // documents. All are checked before the first is stored, so a refusal of the third leaves the
    // first two out as well.
    for (const rt::XmlElement& source : pasted->root().children("jopa")) {
        levels.emplace_back("xml");
        levels.back().root().appendCopy(source);
        std::string refusal = LevelDocumentLimits::check(levels.back());
        if (!refusal.empty()) {
            showMessage("This level cannot be imported: " + refusal + ".");
            return;
        }
    }
    // Only the first slot is looked up; the following levels take the numbers after it, which
    // again relies on a library without gaps.
    int n = LevelLibrary::firstFreeSlot();
    for (rt::XmlDocument& level : levels) {
        rt::XmlElement jopa = level.root().firstChild("jopa");
        // An empty name becomes, for example, "Level_12" in slot 12. This happens before the
        // search for duplicates, so the default name is tested too.
        fillEmpty(jopa, "nameLevel", "Level_" + std::to_string(n));
        fillEmpty(jopa, "nickLevel", "no Nick");
        fillEmpty(jopa, "numberLevel", "0");
        if (jopa.hasAttribute("nameLevel"))
            while (nameTaken(jopa.attribute("nameLevel"))) jopa.setAttribute("nameLevel", jopa.attribute("nameLevel") + "_");
        // Stored inside the loop so that the next round sees it. With "Cave" in the library, two
        // pasted levels called "Cave" become "Cave_" and "Cave__".
        LevelLibrary::put(n, level);
        ++n;
    }
    if (!levels.empty()) LevelLibrary::flush();
    // Also reached when the root held no level at all: the window closes and the library is not
    // written.
    closeTextWindow(&ClassEditor::importOk);
}

// The message box over everything, with OK alone; OK takes it away.
void ClassEditor::showMessage(const std::string& text) {
    rt::trace("editor message: " + text);
    // Without its art the box cannot be shown, and the trace above is then the only sign of the
    // message.
    if (!objectMessage || !objectMessage->movieMessage) return;
    objectMessage->setLayout(ClassMessage::msOk);
    if (auto mess = ScreenArt::child<rt::TextField>(objectMessage->movieMessage, "mess")) mess->setText(text);
    // The box's clip may have been taken off its holder, so it is put back before the holder is
    // shown.
    if (!objectMessage->movieMessage->parent()) objectMessage->addChild(objectMessage->movieMessage);
    addChild(objectMessage);
    objectMessage->addEventListener(ClassMessage::PRESS_OK, this, &ClassEditor::messageOk);
}

void ClassEditor::messageOk(rt::Event&) {
    objectMessage->removeEventListener(ClassMessage::PRESS_OK, this, &ClassEditor::messageOk);
    ScreenArt::detach(objectMessage);
}
