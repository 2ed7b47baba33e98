/*
 * Turns a level document into game objects and runs them frame by frame. build() fetches the
 * document, checks it against the limits and creates the objects; once the level is on stage,
 * onFrame() times each update(), which walks the object list. The lists and the frame clock are
 * static, so build() starts by emptying what an earlier level may have left. Results go out
 * through send(), which stores the reason before it dispatches the one shared event. A non-empty
 * stopReason keeps the frames from running, whether it was set while building or by frames that
 * took too long.
 */
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "src/PlayLevels/BaseLevels/ClassGameObjectsName.h"
#include "src/PlayLevels/BaseLevels/ClassOwnObjectsByName.h"
#include "src/PlayLevels/BaseLevels/GameObjectFactory.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/StructureGame/InterfaceGame/ClassHelpTextLevel.h"
#include "src/Tela/ClassBaseGameObject.h"
#include "src/levels/ClassAllLevels.h"
#include "src/levels/LevelDocumentLimits.h"
#include "src/levels/LevelDocumentReader.h"
#include "src/levels/LevelValue.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassKeys.h"
#include "src/shell/ClassSetDataGame.h"

namespace {
// Limits on the numbers a document may give a placed object, in pixels.
constexpr double kMaxCoordinate = 100000;

// Fills why only on failure. The finite tests are needed beside the ranges: NaN compares false
// with everything, so it would pass both w <= 0 and w > kMaxCoordinate. Exactly 100000 is still
// accepted, and rotation may be any finite number.
bool placementIsSane(const rt::XmlElement& e, std::string* why) {
    double x = LevelValue::attribute(e, "x"), y = LevelValue::attribute(e, "y");
    double w = LevelValue::attribute(e, "width"), h = LevelValue::attribute(e, "height");
    double r = LevelValue::attribute(e, "rotation");
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate) {
        *why = "bad position";
        return false;
    }
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0 || w > kMaxCoordinate || h > kMaxCoordinate) {
        *why = "bad size";
        return false;
    }
    if (!std::isfinite(r)) {
        *why = "bad rotation";
        return false;
    }
    return true;
}
}  // namespace

ClassBaseLevel::ClassBaseLevel() = default;
ClassBaseLevel::~ClassBaseLevel() = default;

void ClassBaseLevel::build() {
    arrNewObjectGame.clear();
    arrGameObjects.clear();
    isTimeOver = false;
    sptiteForFon = std::make_shared<rt::Sprite>();
    addChild(sptiteForFon);
    numLevel = int(ClassSetDataGame::tekLevel);
    scores = ClassSetDataGame::startScoreLevel;
    xmlLevel = loadDocument();
    // A document over a limit is not built at all.
    stopReason = xmlLevel ? LevelDocumentLimits::check(*xmlLevel) : "";
    if (stopReason.empty()) parseLevel();
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassBaseLevel::addToStage);
    objectHelpTextLevel = std::make_shared<ClassHelpTextLevel>();
    objectHelpTextLevel->start();
    addChild(objectHelpTextLevel);
    // Children are drawn in the order they are added, so the score table ends up above the help
    // text, which is above the backgrounds and bodies.
    sptiteForScoreTable = std::make_shared<rt::Sprite>();
    addChild(sptiteForScoreTable);
    setMouseChildren(false);
}

std::optional<rt::XmlDocument> ClassBaseLevel::loadDocument() {
    // Tested before the flag, so level 0 comes from slot 0 even when levels come from the program.
    // saveXMLStrLevel() writes to that same slot.
    if (numLevel == 0) return ClassSetDataGame::getXMLLevelFromShara(0);
    if (ClassFlags::isLevelsFromCode) return ClassAllLevels::getStrCodeLevel(numLevel);
    return ClassSetDataGame::getXMLLevelFromShara(numLevel);
}

void ClassBaseLevel::parseLevel() {
    settingLevel.reset();
    if (!xmlLevel) return;
    for (const rt::XmlElement& jopa : LevelDocumentReader::levels(*xmlLevel)) {
        if (auto fon = PlayArt::copy(PlayArt::Library::Background, "fon_" + jopa.attribute("fon"))) {
            fon->setCacheAsBitmap(true);
            addChild(fon);
        }
        // Taken before the bodies of the same level element, so objects can already read
        // settingLevel while they are being built.
        for (const rt::XmlElement& setting : jopa.children("setting")) settingLevel = rt::XmlDocument::copyOf(setting);
        for (const rt::XmlElement& bodies : jopa.children("bodies"))
            for (const rt::XmlElement& body : bodies.children("body")) buildBody(body);
    }
}

void ClassBaseLevel::buildBody(const rt::XmlElement& element) {
    std::string name = element.attribute("name");
    std::string cls = ClassGameObjectsName::getNameClass(name);
    // The second table is asked only about names the first does not know, so a name in both gets
    // its class from the first.
    if (cls.empty()) cls = ClassOwnObjectsByName::getNameClass(name);
    std::shared_ptr<ClassBaseGameObject> object = cls.empty() ? nullptr : GameObjectFactory::create(cls, name);
    if (!object) {
        rt::trace(kNoClassTrace + name);
        return;
    }
    if (!object->movie) {
        object->destroy();
        rt::trace(kNoClassTrace + name);
        return;
    }
    std::string why;
    // Checked before setOptions(), so numbers that fail the test never reach the object. A bad
    // body is skipped alone and the rest of the level is still built.
    if (!placementIsSane(element, &why)) {
        object->destroy();
        rt::trace("skipped body '" + name + "': " + why);
        return;
    }
    object->setOptions(element);
    addChild(object);
    object->init();
    // Called before push_back(), so the list does not yet contain the object itself: if two bodies
    // have been built so far, the third is handed a list of those two.
    object->sendGameObjects(arrGameObjects);
    arrGameObjects.push_back(object);
}

void ClassBaseLevel::sendScoreTable(const std::vector<std::shared_ptr<rt::DisplayObject>>& list) {
    if (!sptiteForScoreTable) return;
    for (const auto& o : list) sptiteForScoreTable->addChild(o);
}

void ClassBaseLevel::setOverScoreTable() {
    // Adding a child again moves it to the top, above objects that joined the level later.
    if (sptiteForScoreTable) addChild(sptiteForScoreTable);
}

void ClassBaseLevel::addToStage(rt::Event&) {
    isStartListenenKeys = true;
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassBaseLevel::addToStage);
    if (rt::Stage* s = stage()) s->setFocus(nullptr);
    setListenMouse();
    // A level refused in build() still goes on stage and gets its mouse set-up, but no frame ever
    // runs for it.
    if (stopReason.empty()) addEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseLevel::onFrame);
}

double ClassBaseLevel::frameMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart_).count();
}

// Reads the clock only on every 256th call made during a frame. Once set, the answer stays true
// until onFrame() clears it for the next frame; outside a frame no new verdict is reached.
bool ClassBaseLevel::frameHopeless() {
    static unsigned asked = 0;
    if (inFrame_ && !hopeless_ && ++asked % 256 == 0 && frameMs() > kHopelessFrameMs) hopeless_ = true;
    return hopeless_;
}

void ClassBaseLevel::onFrame(rt::Event&) {
    frameStart_ = std::chrono::steady_clock::now();
    hopeless_ = false;
    inFrame_ = true;
    update();
    inFrame_ = false;
    const double ms = frameMs();
    // One frame within the limit starts the count again: 600, 700, 100 and 600 ms leave it at 1,
    // while 600, 700 and 800 ms stop the level at the third. A single frame above 2000 ms is
    // enough by itself.
    slowFrames_ = ms > kSlowFrameMs ? slowFrames_ + 1 : 0;
    if (slowFrames_ >= kSlowFramesInARow || ms > kHopelessFrameMs) {
        char why[160];
        std::snprintf(why, sizeof why, "its bodies are too many or too tangled: a frame took %.1f s, where the game has 0.03 s", ms / 1000);
        stopPlay(why);
    }
}

void ClassBaseLevel::stopPlay(const std::string& reason) {
    // The first reason stands, and LEVEL_STOP goes out once.
    if (!stopReason.empty()) return;
    stopReason = reason;
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseLevel::onFrame);
    rt::traceError("the level stops: " + reason);
    send(LEVEL_STOP);
}

void ClassBaseLevel::update() {
    xL = x();
    yL = y();
    // The size is read anew on each turn because the list can shrink. Erasing index 2 moves the
    // old index 3 into its place, so i steps back to visit it; at index 0 the unsigned value wraps
    // round and ++i brings it back to 0. The local shared pointer keeps the object alive through
    // its own removal.
    for (std::size_t i = 0; i < arrGameObjects.size(); ++i) {
        std::shared_ptr<ClassBaseGameObject> object = arrGameObjects[i];
        if (!object->isLive) {
            destroyGameObject(object);
            arrGameObjects.erase(arrGameObjects.begin() + std::ptrdiff_t(i));
            --i;
        } else {
            updateGameObject(object);
        }
    }
    checkKeys();
    // Runs after the walk, so an object queued during this pass gets its first update in the next
    // one.
    addNewGameObjects();
    ClassMouseEvents::update();
}

void ClassBaseLevel::addNewGameObjects() {
    if (arrNewObjectGame.empty()) return;
    ObjectList queue;
    queue.swap(arrNewObjectGame);
    arrGameObjects.insert(arrGameObjects.end(), queue.begin(), queue.end());
}

void ClassBaseLevel::destroyGameObject(const std::shared_ptr<ClassBaseGameObject>& object) {
    object->destroy();
    if (object->parent()) object->parent()->removeChild(object.get());
}

void ClassBaseLevel::updateGameObject(const std::shared_ptr<ClassBaseGameObject>& object) { object->update(); }

void ClassBaseLevel::saveXMLStrLevel() {
    if (xmlLevel) ClassSetDataGame::saveXMLLevelToShara(*xmlLevel, 0);
}

void ClassBaseLevel::send(const char* reason) {
    nameCurEvent = reason;
    dispatchEvent(rt::Event(EVENT_LEVEL));
}

void ClassBaseLevel::setReset() { send(LEVEL_RESET); }

// The first verdict wins. The flags and isLevelOver are set before the event goes out, so a
// listener sees the final state and a verdict raised from inside it is ignored.
void ClassBaseLevel::setLose() {
    if (isLevelOver) return;
    nameCurEvent = LEVEL_LOSE;
    isLevelWin = false;
    isLevelLose = true;
    setOver();
    send(LEVEL_LOSE);
}

void ClassBaseLevel::setWin() {
    if (isLevelOver) return;
    nameCurEvent = LEVEL_WIN;
    isLevelWin = true;
    isLevelLose = false;
    reportWinToBadges();
    setOver();
    send(LEVEL_WIN);
}

void ClassBaseLevel::setOver() { isLevelOver = true; }

void ClassBaseLevel::setChangeScores(double delta) {
    scores += delta;
    // From 30 points, a change of -50 leaves 0 and sends nothing, while -30 also leaves 0 but does
    // send the event.
    if (scores < 0) {
        scores = 0;
        return;
    }
    send(LEVEL_CHANGESCORE);
}

// Does not look at isLevelOver, so the skip also works after a verdict.
void ClassBaseLevel::setNextLevel() {
    isLevelWin = true;
    isLevelLose = false;
    send(LEVEL_NEXT);
}

void ClassBaseLevel::mouseDown(rt::MouseEvent& e) {
    ClassMouseEvents::mouseDown(e);
    send(CLICK);
}

void ClassBaseLevel::destroy() {
    if (objectHelpTextLevel) {
        removeChild(objectHelpTextLevel.get());
        objectHelpTextLevel->destroy();
        objectHelpTextLevel.reset();
    }
    if (sptiteForScoreTable) removeChild(sptiteForScoreTable.get());
    // Set before the objects are torn down, so a setWin() or setLose() raised by one of them does
    // nothing.
    isLevelOver = true;
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseLevel::onFrame);
    if (sptiteForFon) {
        removeChild(sptiteForFon.get());
        sptiteForFon.reset();
    }
    ClassKeys::falsePress();
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassBaseLevel::addToStage);
    // The queue first, then the list, each front to back. Both lists are taken out whole first (no
    // object's destroy looks into them), so the teardown costs time linear in the objects.
    ObjectList queued, listed;
    queued.swap(arrNewObjectGame);
    listed.swap(arrGameObjects);
    for (const auto& object : queued) destroyGameObject(object);
    for (const auto& object : listed) destroyGameObject(object);
    // Released after the objects, whose destroy() can therefore still read the settings.
    xmlLevel.reset();
    settingLevel.reset();
    ClassMouseEvents::destroy();
}
