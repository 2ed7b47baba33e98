/*
 * Hosts the level canvas and the property panel on one sprite and carries events between them.
 * open() optionally stores a document in slot 0, and build() reads the working level, creates both
 * parts and subscribes to their events. fromCanvas and fromPanel log each report, pass the change
 * to the other part and, for some types, call levelChange, which writes the canvas back to
 * storage. rebuild() and close() share tearDown, which undoes build() but leaves the sprite to its
 * caller.
 */
#include "src/program/EditorBench.h"

#include <cmath>
#include <variant>

#include "runtime/app/Runtime.h"
#include "runtime/display/Stage.h"
#include "src/EditorLevels/ClassDoLevel.h"
#include "src/EditorLevels/ClassKonstructor.h"
#include "src/EditorLevels/ClassLevel.h"
#include "src/StructureGame/ClassControllStructureGame.h"
#include "src/levels/LevelValue.h"
#include "src/program/GameSession.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/kestrune.h"

namespace {

// build() and tearDown() both walk these lists, so a type added here is subscribed and
// unsubscribed together. A type without a branch in the handler, such as TEST, is only logged in
// reports_.
const char* const kCanvasEvents[] = {ClassLevel::TELO_VYBRANO, ClassLevel::PRESS_ON_LEVEL, ClassLevel::LEVEL_CHANGE,
                                     ClassLevel::TEST, ClassLevel::LOOK_KOORD_MOVIE_TELO, ClassLevel::START_IMPORT,
                                     ClassLevel::SHOW_CODELEVEL};
const char* const kPanelEvents[] = {ClassKonstructor::TELO_PEREDANO, ClassKonstructor::CHANGE_GABARITS,
                                    ClassKonstructor::CHANGE_FON,    ClassKonstructor::CHANGE_TYPE,
                                    ClassKonstructor::CHANGE_STATE,  ClassKonstructor::CHANGE_MOVEL};

// A property that holds something other than a string reads as an empty string instead of
// throwing.
std::string text(const rt::DisplayObject& o, const char* key) {
    const rt::PropertyValue& v = o.property(key);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
}

// NaN and infinity become 0, because build() casts one of these results to int, and that cast is
// undefined for them.
double number(const rt::DisplayObject& o, const char* key) {
    double v = LevelValue::number(text(o, key));
    return std::isfinite(v) ? v : 0;
}

}  // namespace

EditorBench::EditorBench(GameSession& game) : game_(game) {
    // flow() is null until the game has started, and then there is no screen to close.
    if (auto* flow = game_.flow()) flow->closeScreen();
}

EditorBench::~EditorBench() { close(); }

void EditorBench::open(const std::optional<rt::XmlDocument>& document) {
    // Closing first means a second open() replaces the surface instead of stacking another on the
    // stage.
    close();
    // Must come before build(), which takes the level from storage and not from this argument.
    if (document) ClassSetDataGame::saveXMLLevelToShara(*document, 0);
    surface_ = std::make_shared<rt::Sprite>();
    surface_->setY(kestrune::deltaY);
    if (kestrune::qqq) kestrune::qqq->addChild(surface_);
    else game_.runtime().stage().addChild(surface_);
    build();
}

void EditorBench::rebuild() {
    // Before open() or after close() there is nothing to rebuild. Otherwise the same sprite is
    // kept, so its place on the stage and pointers to it survive, while canvas() and panel()
    // return new objects.
    if (!surface_) return;
    tearDown();
    build();
}

void EditorBench::close() {
    if (!surface_) return;
    tearDown();
    if (auto* p = surface_->parent()) p->removeChild(surface_.get());
    surface_.reset();
}

// The editor screen's start, without its bar and toggle pair.
void EditorBench::build() {
    codec_ = std::make_unique<ClassDoLevel>();
    ClassDoLevel::ReadLevel read = codec_->makeMovieLevelFromStr();
    canvas_ = std::make_shared<ClassLevel>(read.levelClip, "");
    surface_->addChild(canvas_);
    const rt::Sprite& clip = *read.levelClip;
    panel_ = std::make_shared<ClassKonstructor>("");
    panel_->setFon(text(clip, "fon"));
    panel_->setAlphaKonstruktor(int(number(clip, "alphaKonstruktor")));
    panel_->setStateKonstruktor({number(clip, "xKonstruktor"), number(clip, "yKonstruktor")});
    panel_->setSelectedType(text(clip, "selectedType"));
    panel_->setStateSliderL_XY(canvas_->x(), canvas_->y());
    if (read.setting) panel_->setSetting(read.setting->root());
    surface_->addChild(panel_);
    // Subscribed last, so events raised while the panel is being filled from the level are neither
    // logged nor saved back to slot 0.
    for (const char* type : kCanvasEvents) canvas_->addEventListener(type, this, &EditorBench::fromCanvas);
    for (const char* type : kPanelEvents) panel_->addEventListener(type, this, &EditorBench::fromPanel);
}

void EditorBench::tearDown() {
    // Listeners go before destroy(), so nothing raised during destruction reaches the handlers.
    // Each part is checked for null, which makes a repeated call harmless.
    if (panel_) {
        for (const char* type : kPanelEvents) panel_->removeEventListener(type, this, &EditorBench::fromPanel);
        panel_->destroy();
        surface_->removeChild(panel_.get());
        panel_.reset();
    }
    if (canvas_) {
        for (const char* type : kCanvasEvents) canvas_->removeEventListener(type, this, &EditorBench::fromCanvas);
        canvas_->destroy();
        surface_->removeChild(canvas_.get());
        canvas_.reset();
    }
    if (codec_) codec_->destroy();
    codec_.reset();
}

// Needs an open surface, since both canvas and panel are dereferenced. The level comes from the
// canvas and the settings from the panel, through a codec of its own rather than codec_.
rt::XmlDocument EditorBench::document() const {
    ClassDoLevel codec;
    return codec.makeStrLevelFromMovie(*canvas_->getMovieLevel(), panel_->getSetting().root());
}

void EditorBench::levelChange() {
    // While the canvas holds isNoSave, the report stays in reports_ but storage, lastTaken_ and
    // changesTaken_ are unchanged.
    if (canvas_->isNoSave) return;
    rt::XmlDocument doc = document();
    ClassSetDataGame::saveXMLLevelToShara(doc, 0);
    ClassSetDataGame::saveNumLastLevel(0);
    lastTaken_ = doc;
    ++changesTaken_;
}

void EditorBench::fromCanvas(rt::Event& e) {
    const std::string& type = e.type();
    // Logged before the null check and before dispatch, so reports caused by handling this one
    // follow it in the list.
    reports_.push_back(type);
    if (!canvas_ || !panel_) return;
    if (type == ClassLevel::TELO_VYBRANO) {
        auto body = canvas_->getSelectedTelo();
        // Dimensions are shown for a single body only; with several selected, or none, the panel
        // is left as it is.
        if (body && !canvas_->isSelectSeveralTels) panel_->showGabarits(*body);
    } else if (type == ClassLevel::PRESS_ON_LEVEL) {
        canvas_->noFlash();
        panel_->hideGabarits();
    } else if (type == ClassLevel::LEVEL_CHANGE) {
        levelChange();
    } else if (type == ClassLevel::LOOK_KOORD_MOVIE_TELO) {
        panel_->hideKonstructor(canvas_->getScreenKoordCurentTelo());
    }
}

void EditorBench::fromPanel(rt::Event& e) {
    const std::string& type = e.type();
    reports_.push_back(type);
    if (!canvas_ || !panel_) return;
    if (type == ClassKonstructor::TELO_PEREDANO) {
        // This branch and the next two do not save by themselves; a save follows only if the
        // canvas answers with LEVEL_CHANGE. The last three branches call levelChange directly.
        canvas_->addTelo(panel_->selectedTelo, panel_->getTypeSelected());
    } else if (type == ClassKonstructor::CHANGE_GABARITS) {
        canvas_->setGabarits(panel_->getGabarits());
    } else if (type == ClassKonstructor::CHANGE_FON) {
        canvas_->changeFon(panel_->getNameFon());
    } else if (type == ClassKonstructor::CHANGE_TYPE) {
        canvas_->changeTypeSelected(panel_->getTypeSelected());
        levelChange();
    } else if (type == ClassKonstructor::CHANGE_STATE) {
        // The cast drops the fraction towards zero: a panel at (12.7, -3.5) is stored as (12, -3).
        canvas_->changeStateKonstkuktor(int(panel_->getState().x), int(panel_->getState().y));
        levelChange();
    } else if (type == ClassKonstructor::CHANGE_MOVEL) {
        canvas_->setModeMoveL(panel_->getIsMoveLevel());
        levelChange();
    }
}
