/*
 * Turns pointer presses, keys and panel values into changes on the clips of a level's body layer,
 * and announces them as events. At its centre is one current item, curentTelo_, either a body or a
 * group gathered by the selection band in severalMovie_. A press picks or copies an item and
 * starts a drag, stage handlers follow it to the release, and the frame step drives flashing,
 * delayed reports and keys. A listener may destroy the level during an event, so work that follows
 * a report first checks that the level still exists.
 */
#include "src/EditorLevels/ClassLevel.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "src/EditorLevels/BodyValue.h"
#include "src/EditorLevels/ClassCopySeveralMovie.h"
#include "src/EditorLevels/ClassDoLevel.h"
#include "src/levels/LevelDocumentWriter.h"
#include "src/levels/LevelValue.h"
#include "src/shell/ClassKeys.h"
#include "src/shell/ClassMath.h"
#include "src/shell/kestrune.h"

namespace {

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Names whose bodies keep their proportions when the panel changes their size.
bool keepsProportions(const std::string& name) {
    // The keys match anywhere in a name and heed case, so short ones reach far: a class called
    // "crate" would match through "rat".
    for (const char* k : {"arb", "decor", "peremychka", "revolute", "joint", "_c", "pic_", "rat", "t_o_d", "pushka"})
        if (has(name, k)) return true;
    return false;
}

double roundedSize(double v) { return LevelValue::roundHalfUp(v); }

}  // namespace

ClassLevel::ClassLevel(std::shared_ptr<rt::Sprite> levelClip, const std::string&) : movieLevel_(std::move(levelClip)) {
    if (movieLevel_) {
        contTela_ = ClassDoLevel::layer(*movieLevel_, ClassDoLevel::CONT_TELA);
        contFon_ = ClassDoLevel::layer(*movieLevel_, ClassDoLevel::CONT_FON);
        addChild(movieLevel_);
        // The clip's position moves to this object and the clip goes to 0, 0, so dragging, the
        // wheel and scaling all act on this object. The position must be read before it is zeroed.
        setX(movieLevel_->x());
        setY(movieLevel_->y());
        movieLevel_->setX(0);
        movieLevel_->setY(0);
    }
    if (contTela_) {
        for (const auto& body : contTela_->children()) {
            clearLight(*body);
            ClassDoLevel::stillBody(*body);
        }
    }
    backgroundStop();
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassLevel::onDown);
    addEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassLevel::onUp);
    addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &ClassLevel::onMove);
    addEventListener(rt::MouseEvent::MOUSE_WHEEL, this, &ClassLevel::onWheel);
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassLevel::onFrame);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassLevel::onAdded);
}

ClassLevel::~ClassLevel() = default;

// Returns false when a listener destroyed the level during the dispatch; the caller must then
// return without touching its state. Since destroyed_ is read after the dispatch, something must
// still hold the object by then.
bool ClassLevel::report(const char* type) {
    rt::Event e(type);
    dispatchEvent(e);
    return !destroyed_;
}

void ClassLevel::onAdded(rt::Event& e) {
    // An event aimed at a child is ignored; only the level's own arrival counts.
    if (e.target() != this) return;
    if (rt::Stage* st = stage()) {
        // Remembered so that removeStageHandlers can still reach the stage when stage() no longer
        // gives one.
        stage_ = st->sharedSelf();
        st->setFocus(nullptr);
    }
}

bool ClassLevel::isGroup(const rt::DisplayObject& item) const { return ClassDoLevel::ownName(item) == ClassCopySeveralMovie::GROUP; }

// A clip whose isLight property is unset or not a bool counts as unlit.
bool ClassLevel::isLight(const rt::DisplayObject& clip) {
    const rt::PropertyValue& v = clip.property("isLight");
    return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

// Replaces the clip's whole filter list. The isLight property must change together with the
// filters, because onMove decides by the property alone.
void ClassLevel::setLight(rt::DisplayObject& clip, int blur, std::uint32_t colour, int strength) {
    rt::GlowFilter glow;
    glow.color = colour;
    glow.alpha = 1;
    glow.blurX = glow.blurY = blur;
    glow.strength = strength;
    glow.quality = 1;
    clip.setFilters({glow});
    clip.setProperty("isLight", true);
}

void ClassLevel::clearLight(rt::DisplayObject& clip) {
    clip.setFilters({});
    clip.setProperty("isLight", false);
}

rt::Point ClassLevel::getKoordCurentTelo() const {
    return curentTelo_ ? rt::Point{curentTelo_->x(), curentTelo_->y()} : rt::Point{0, 0};
}

// The item's position is in the body layer's coordinates, so that layer converts it; without a
// layer the position is returned unconverted.
rt::Point ClassLevel::getScreenKoordCurentTelo() const {
    rt::Point p = getKoordCurentTelo();
    return contTela_ ? contTela_->localToGlobal(p) : p;
}

// --- frame step

bool ClassLevel::keyboardIsOurs() const {
    // Keys belong to the level when nothing has the focus, or when the focus is on the level or
    // inside it. Off the stage the answer is also true.
    rt::Stage* st = stage();
    if (!st) return true;
    rt::DisplayObject* f = st->focus();
    return !f || f == this || contains(f);
}

void ClassLevel::onFrame(rt::Event&) {
    if (isStopAll || destroyed_) return;
    // A listener may drop the last reference to the level; this one keeps it alive until the
    // method returns.
    auto keep = sharedSelf();
    if (isFlash_ && curentTelo_) {
        // The flash moves alpha by 0.03 a frame between 1 and 0.3 and turns round at each end: a
        // full fade takes 24 frames, the last step being cut to 0.3.
        double a = curentTelo_->alpha() + 0.03 * alphaCourse_;
        if (a > 1) {
            a = 1;
            alphaCourse_ = -1;
        } else if (a < 0.3) {
            a = 0.3;
            alphaCourse_ = 1;
        }
        curentTelo_->setAlpha(a);
    }
    ++mainTimer_;
    // setGabarits restarts this wait at each edit, so a run of quick edits gives one pair of
    // reports, on the 21st frame after the last edit. isNoSave is raised for TELO_VYBRANO and
    // lowered again before LEVEL_CHANGE.
    if (isSetGabarits_ && mainTimer_ - startTimeChangeGabarits_ > 20) {
        isSetGabarits_ = false;
        isNoSave = true;
        if (!report(TELO_VYBRANO)) return;
        isNoSave = false;
        if (!report(LEVEL_CHANGE)) return;
    }
    keys();
}

void ClassLevel::keys() {
    if (!keyboardIsOurs()) {
        // A field of the panel (or any other focused control) takes the keys.
        if (isShowMessCopy_) hideMarker(false);
        return;
    }
    // While the key is held this runs each frame, which makes the marker follow the pointer.
    if (ClassKeys::is_C() || ClassKeys::is_ctrl()) showMarker();
    else if (isShowMessCopy_) hideMarker(true);

    if (ClassKeys::is_I()) {
        hideMarker(true);
        report(START_IMPORT);
        return;
    }
    if (ClassKeys::is_E()) {
        hideMarker(true);
        report(SHOW_CODELEVEL);
        return;
    }

    struct Arrow {
        bool held;
        double dx, dy;
    };
    const Arrow arrows[] = {{ClassKeys::is_left(), -1, 0}, {ClassKeys::is_right(), 1, 0},
                            {ClassKeys::is_down(), 0, 1}, {ClassKeys::is_up(), 0, -1}};
    bool anyHeld = false;
    // The first step comes at once and repeats wait until the count passes 10: one held arrow
    // moves the item on frame 1 and then on every frame from 11. The count is shared by the four
    // arrows, so two held together add 2 a frame and repeat from frame 6.
    for (const Arrow& a : arrows) {
        if (!a.held) continue;
        anyHeld = true;
        ++pauseFirstKeyPress_;
        if (curentTelo_ && (pauseFirstKeyPress_ == 1 || pauseFirstKeyPress_ > 10)) {
            curentTelo_->setX(curentTelo_->x() + a.dx);
            curentTelo_->setY(curentTelo_->y() + a.dy);
            if (!report(TELO_VYBRANO)) return;
        }
    }
    if (anyHeld) {
        isPressArrow_ = true;
        stopTestPress_ = false;
    } else if (!stopTestPress_) {
        stopTestPress_ = true;
        isPressArrow_ = false;
        pauseFirstKeyPress_ = 0;
        if (isSelectSeveralTels) unloadMovieFromSeleralMovie(false);
        else report(LEVEL_CHANGE);
        if (destroyed_) return;
    }

    if (ClassKeys::is_DEL()) {
        deleteItem();
        if (destroyed_) return;
    }
    if (ClassKeys::is_space()) {
        // Set before the report: from the next frame on onFrame returns at once, so flash, delayed
        // reports and keys all rest until the flag is cleared.
        isStopAll = true;
        report(TEST);
    }
}

void ClassLevel::showMarker() {
    rt::Stage* st = stage();
    if (!st) return;
    if (!mouseMessage_) {
        mouseMessage_ = std::make_shared<rt::TextField>();
        mouseMessage_->setSelectable(false);
        // The marker lies near the pointer and must not take the presses meant for bodies.
        mouseMessage_->setMouseEnabled(false);
        mouseMessage_->setAutoSize(rt::TextFieldAutoSize::Left);
        mouseMessage_->setText(" + ");
    }
    // The pointer is in stage coordinates, while the marker is a child of this object, which may
    // be moved or scaled. The 15 pixels upwards are therefore taken off before the conversion.
    rt::Point p = globalToLocal({st->pointerX(), st->pointerY() - 15});
    mouseMessage_->setX(p.x);
    mouseMessage_->setY(p.y);
    if (!isShowMessCopy_) {
        addChild(mouseMessage_);
        isShowMessCopy_ = true;
    }
}

// focusStage is false when another control holds the focus, so that hiding the marker does not
// take the keyboard from a field being edited.
void ClassLevel::hideMarker(bool focusStage) {
    if (isShowMessCopy_ && mouseMessage_) removeChild(mouseMessage_.get());
    isShowMessCopy_ = false;
    if (focusStage)
        if (rt::Stage* st = stage()) st->setFocus(nullptr);
}

void ClassLevel::deleteItem() {
    if (!curentTelo_) return;
    // The item may be deleted in the middle of a drag. Without its handlers the later release no
    // longer runs onStageUp for an item that is gone.
    removeStageHandlers();
    curentTelo_->stopDrag();
    isNoSave = false;
    if (isSelectSeveralTels && severalMovie_) {
        severalMovie_->destroy();
        severalMovie_.reset();
    }
    isSelectSeveralTels = false;
    isPressOnSeveralCont_ = false;
    // The item need not be a direct child of the body layer, so its parent is checked before
    // removal.
    if (curentTelo_->parent() == contTela_.get()) contTela_->removeChild(curentTelo_.get());
    // Cleared before the reports, so listeners find no current item.
    curentTelo_.reset();
    if (!report(LEVEL_CHANGE)) return;
    isFlash_ = false;
    report(PRESS_ON_LEVEL);
}

// --- pointer

void ClassLevel::onDown(rt::MouseEvent& e) {
    if (destroyed_) return;
    auto keep = sharedSelf();
    if (isModeMoveLevel_) {
        startDrag(false);
        movingLevel_ = true;
        return;
    }
    // Takes the focus from any panel field, so that keyboardIsOurs gives the keys back to the
    // level.
    if (rt::Stage* st = stage()) st->setFocus(nullptr);
    if (!contTela_) return;
    // A copy of the list, because pressItem reorders the layer. It is walked from the end since
    // later children are drawn on top: the topmost body under the pointer wins.
    std::vector<std::shared_ptr<rt::DisplayObject>> items = contTela_->children();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if ((*it)->hitTestPoint(e.stageX, e.stageY, true)) {
            pressItem(*it);
            return;
        }
    }
    pressEmpty();
}

// A press on the selected group keeps it together; a press on anything else first ends the group
// selection. The item then becomes current and follows the pointer until onStageUp, with isNoSave
// raised for that time.
void ClassLevel::pressItem(const std::shared_ptr<rt::DisplayObject>& item) {
    if (isGroup(*item) && isSelectSeveralTels) {
        isPressOnSeveralCont_ = true;
    } else {
        unloadMovieFromSeleralMovie(true);
        if (destroyed_) return;
    }
    // The former item may have been caught half faded by the flash.
    if (item != curentTelo_) allOpaque();
    curentTelo_ = item;
    if (ClassKeys::is_C() || ClassKeys::is_ctrl() || ClassKeys::is_alt()) {
        std::shared_ptr<rt::DisplayObject> copy;
        if (isPressOnSeveralCont_) copy = copyGroup(std::static_pointer_cast<rt::DisplayObjectContainer>(item));
        else copy = copyBody(*item);
        if (copy) {
            // The copy is what gets dragged; the original stays in place, made opaque because it
            // may have been flashing.
            curentTelo_ = copy;
            item->setAlpha(1);
        }
    }
    contTela_->addChild(curentTelo_);
    curentTelo_->startDrag(false);
    if (rt::Stage* st = stage()) {
        // Listened for on the stage, so a release outside the level still ends the drag.
        st->addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &ClassLevel::onStageMove);
        st->addEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassLevel::onStageUp);
    }
    // addChild put the item above everything; this returns it to the top of its own stacking group
    // only.
    heroAndJointOnUp();
    isNoSave = true;
    if (!report(TELO_VYBRANO)) return;
    isFlash_ = true;
}

// Ends any group selection, then starts a new band, whose end is handled in onBandEnd. The report
// comes before the band is made, so a level destroyed by a listener does not get one.
void ClassLevel::pressEmpty() {
    unloadMovieFromSeleralMovie(true);
    if (destroyed_) return;
    heroAndJointOnUp();
    if (!report(PRESS_ON_LEVEL)) return;
    if (severalMovie_) severalMovie_->destroy();
    severalMovie_ = std::make_shared<ClassCopySeveralMovie>(contTela_, RECTANGLE_CLASS);
    severalMovie_->addEventListener(ClassCopySeveralMovie::MOUSE_UP, this, &ClassLevel::onBandEnd);
    addChild(severalMovie_);
    isFlash_ = false;
}

void ClassLevel::onBandEnd(rt::Event&) {
    // The local reference keeps the band alive while its own event is running, even after
    // severalMovie_ is reset below.
    auto band = severalMovie_;
    if (!band) return;
    band->removeEventListener(ClassCopySeveralMovie::MOUSE_UP, this, &ClassLevel::onBandEnd);
    auto group = band->getContWithSeleralMovie();
    curentTelo_ = group;
    int bodies = 0;
    // The group also holds the band's rectangle, which is not a body: a rectangle with two bodies
    // counts 2, a rectangle alone counts 0 and the selection is dropped.
    if (group)
        for (const auto& c : group->children()) bodies += ClassDoLevel::ownName(*c) != ClassCopySeveralMovie::RECTANGLE;
    if (bodies > 0) {
        isSelectSeveralTels = true;
        isFlash_ = true;
        return;
    }
    band->destroy();
    severalMovie_.reset();
    if (group) group->removeChildren();
    curentTelo_.reset();
    isSelectSeveralTels = false;
}

void ClassLevel::removeStageHandlers() {
    if (auto st = stage_.lock()) {
        st->removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &ClassLevel::onStageMove);
        st->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassLevel::onStageUp);
    }
}

void ClassLevel::onStageMove(rt::MouseEvent&) {
    if (curentTelo_) report(LOOK_KOORD_MOVIE_TELO);
}

// The LEVEL_CHANGE sent through unloadMovieFromSeleralMovie goes out while isNoSave is still
// raised; the flag falls just before the closing TELO_VYBRANO.
void ClassLevel::onStageUp(rt::MouseEvent&) {
    auto keep = sharedSelf();
    removeStageHandlers();
    if (curentTelo_) curentTelo_->stopDrag();
    unloadMovieFromSeleralMovie(false);
    if (destroyed_) return;
    isPressOnSeveralCont_ = false;
    isNoSave = false;
    report(TELO_VYBRANO);
}

void ClassLevel::onUp(rt::MouseEvent&) {
    // Tests the running drag and not the mode, so the drag ends properly even if the mode was
    // switched off meanwhile.
    if (!movingLevel_) return;
    movingLevel_ = false;
    stopDrag();
}

void ClassLevel::onMove(rt::MouseEvent& e) {
    if (isModeMoveLevel_ || !contTela_ || destroyed_) return;
    std::vector<std::shared_ptr<rt::DisplayObject>> items = contTela_->children();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        rt::DisplayObject& item = **it;
        if (isGroup(item)) continue;
        bool under = item.hitTestPoint(e.stageX, e.stageY, true);
        bool lit = isLight(item);
        // A body is lit only while isNoLight_ is false. When the pointer passes from a lit body to
        // one above it, this pass just clears the lower body and the next move lights the upper
        // one; going to one below, both happen in one pass.
        if (under && !lit) {
            if (!isNoLight_) {
                setLight(item);
                isNoLight_ = true;
                break;
            }
        } else if (!under && lit) {
            clearLight(item);
            isNoLight_ = false;
        }
    }
}

// A delta of 3 moves the level down by 15. The clamp also pulls back a level dragged out of the
// range: from y -40 the result is 0.
void ClassLevel::onWheel(rt::MouseEvent& e) { setY(std::clamp(y() + 5.0 * e.delta, 0.0, 150.0)); }

// --- groups, stacking, copies

void ClassLevel::unloadMovieFromSeleralMovie(bool commit) {
    if (destroyed_) return;
    auto keep = sharedSelf();
    if (isSelectSeveralTels && severalMovie_) {
        auto group = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(curentTelo_);
        if (!group || !isGroup(*group)) group = severalMovie_->getContWithSeleralMovie();
        if (commit) {
            severalMovie_->setContWithSeleralMovie(group, false);
            severalMovie_->destroy();
            severalMovie_.reset();
            isSelectSeveralTels = false;
            curentTelo_.reset();
            heroAndJointOnUp();
            report(LEVEL_CHANGE);
        } else {
            severalMovie_->setContWithSeleralMovie(group, true);
            heroAndJointOnUp();
            if (!report(LEVEL_CHANGE)) return;
            // Tested again because a listener of LEVEL_CHANGE may have dropped the band, for
            // example through clearAll.
            if (severalMovie_) curentTelo_ = severalMovie_->moveMovieInSeveralCont(contTela_);
        }
        return;
    }
    report(LEVEL_CHANGE);
}

void ClassLevel::heroAndJointOnUp() {
    if (!contTela_) return;
    std::vector<std::shared_ptr<rt::DisplayObject>> items = contTela_->children();
    // The sort must be stable, to keep the bodies' order within a stacking group: a (group 2), b
    // (group 1), c (group 2) becomes b, a, c.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return LevelDocumentWriter::stackingGroup(a->className()) < LevelDocumentWriter::stackingGroup(b->className());
    });
    // Going upwards, each move leaves the places already filled untouched.
    for (std::size_t i = 0; i < items.size(); ++i) contTela_->setChildIndex(items[i].get(), int(i));
}

void ClassLevel::allOpaque() {
    if (!contTela_) return;
    for (const auto& item : contTela_->children()) item->setAlpha(1);
}

void ClassLevel::noFlash() {
    isFlash_ = false;
    allOpaque();
}

std::shared_ptr<rt::DisplayObject> ClassLevel::copyBody(rt::DisplayObject& source) {
    double x = source.x(), y = source.y(), rotation = source.rotation();
    // Width and height describe the upright bounding box, so the body is measured unturned: a 100
    // by 20 body turned by 90 degrees would measure 20 by 100.
    source.setRotation(0);
    double w = roundedSize(source.width()), h = roundedSize(source.height());
    source.setRotation(rotation);
    auto copy = ClassMath::getCopyMovie(kestrune::swfMoviesGame, source.className());
    if (!copy) return nullptr;
    ClassDoLevel::stillBody(*copy);
    copy->setX(x);
    copy->setY(y);
    copy->setWidth(w);
    copy->setHeight(h);
    copy->setRotation(rotation);
    for (const char* value : {"density", "friction", "restitution", "mirrorShape"}) copy->setProperty(value, source.property(value));
    // A mirrored body has a negative scaleX, which its width does not tell. This also replaces the
    // horizontal scale that setWidth chose.
    copy->setScaleX(source.scaleX());
    copy->setCacheAsBitmap(true);
    clearLight(*copy);
    return copy;
}

// The copy takes the group's position and its members keep theirs within it, so it lies exactly
// over the original. Members for which copyBody gives nothing are left out.
std::shared_ptr<rt::DisplayObject> ClassLevel::copyGroup(const std::shared_ptr<rt::DisplayObjectContainer>& group) {
    auto copy = std::make_shared<rt::Sprite>();
    copy->setProperty("ownName", std::string(ClassCopySeveralMovie::GROUP));
    copy->setX(group->x());
    copy->setY(group->y());
    std::vector<std::shared_ptr<rt::DisplayObject>> members = group->children();
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        auto c = copyBody(**it);
        if (!c) continue;
        if (ClassDoLevel::ownName(**it) == ClassCopySeveralMovie::RECTANGLE) {
            // The copied rectangle needs its mark too, or it would count as a body; the band is
            // told to use it from now on.
            c->setProperty("ownName", std::string(ClassCopySeveralMovie::RECTANGLE));
            if (severalMovie_) severalMovie_->setNewMovieForSelect(c);
        }
        copy->addChild(c);
    }
    if (severalMovie_) severalMovie_->setContWithSeleralMovie(group, false);
    return copy;
}

// --- values from the panel and the editor

void ClassLevel::addTelo(std::shared_ptr<rt::MovieClip> body, const std::string& tab) {
    if (!body || !contTela_ || destroyed_) return;
    auto keep = sharedSelf();
    unloadMovieFromSeleralMovie(true);
    if (destroyed_) return;
    if (curentTelo_) curentTelo_->setAlpha(1);
    curentTelo_ = body;
    // Takes off the level's own offset: a body released at x 300 over a level at x 40 gets x 260.
    body->setX(body->x() - x());
    body->setY(body->y() - y());
    contTela_->addChild(body);
    ClassDoLevel::stillBody(*body);
    body->setCacheAsBitmap(true);
    heroAndJointOnUp();
    const std::string name = body->className();
    bool stat = tab == "Stat";
    // Starting values: bodies from the "Stat" tab get density and restitution 0, those from other
    // tabs 1 and 0.2. They are set before the reports, so listeners see a complete body.
    body->setProperty("density", stat ? 0.0 : 1.0);
    body->setProperty("friction", 0.5);
    body->setProperty("restitution", stat ? 0.0 : 0.2);
    if (tab == "Dyn" && (has(name, "steklo") || has(name, "t_stak"))) body->setProperty("strength", 6.0);
    if (has(name, "revolute_motor")) body->setRotation(2);
    if (!report(LEVEL_CHANGE)) return;
    isNoSave = false;
    if (!report(TELO_VYBRANO)) return;
    isFlash_ = true;
    setLight(*body);
}

// Applies the panel's list to the current body; a group is left alone. Nothing is reported here:
// onFrame does that once the edits have paused.
void ClassLevel::setGabarits(const PropertyList& v) {
    if (!curentTelo_ || isGroup(*curentTelo_)) return;
    rt::DisplayObject& item = *curentTelo_;
    rt::trace("setGabarits Level " + LevelValue::shortestText(v[11]));
    item.setRotation(0);
    const std::string name = item.className();
    // A size below one pixel would leave a body nobody can see, press or play: one pixel is the least.
    double w = std::max(v[1], 1.0), h = std::max(v[2], 1.0);
    int field = int(v[0]);
    // Only the edited field counts and the other side follows by scale: a 100 by 50 body at scale
    // 1 given width 200 becomes 200 by 100. Edits of other fields leave the size as it is.
    if (keepsProportions(name)) {
        if (field == 1) {
            item.setWidth(w);
            item.setScaleY(item.scaleX());
        } else if (field == 2) {
            item.setHeight(h);
            item.setScaleX(item.scaleY());
        }
    } else {
        item.setWidth(w);
        item.setHeight(h);
    }
    item.setRotation(has(name, "t_mp") ? 0 : v[3]);
    item.setProperty("density", v[4]);
    item.setProperty("friction", v[5]);
    item.setProperty("restitution", v[6]);
    item.setX(v[7]);
    item.setY(v[8]);
    item.setProperty("strength", v[11]);
    item.setProperty("l_damp", v[12]);
    item.setProperty("a_damp", v[13]);
    // The sign is set after the size, and through abs, so applying the list again with the box
    // ticked does not flip the body back: -1.5 stays -1.5.
    if (v[9] != 0) {
        item.setScaleX(-std::abs(item.scaleX()));
        item.setProperty("mirrorShape", 1.0);
    } else {
        item.setScaleX(std::abs(item.scaleX()));
        item.setProperty("mirrorShape", 0.0);
    }
    isSetGabarits_ = true;
    startTimeChangeGabarits_ = mainTimer_;
}

void ClassLevel::changeFon(const std::string& name) {
    if (!contFon_) return;
    if (contFon_->numChildren() > 0) contFon_->removeChildAt(0);
    auto fon = ClassMath::getCopyMovie(kestrune::swfMoviesFon, name);
    if (!fon) {
        rt::trace("Не найден фон " + name);
        return;
    }
    fon->setCacheAsBitmap(true);
    fon->gotoAndStop(1);
    contFon_->addChild(fon);
    // Keeps the character after the four of "fon_": "fon_3" stores "3". A name of four characters
    // or fewer stores an empty text.
    if (movieLevel_) movieLevel_->setProperty("fon", name.size() > 4 ? name.substr(4, 1) : std::string());
    backgroundStop();
}

void ClassLevel::backgroundStop() {
    if (!contFon_ || contFon_->numChildren() == 0) return;
    auto fon = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(contFon_->getChildAt(0));
    if (!fon) return;
    // Each clip directly in the background is held on its first frame, and its lowest child is
    // hidden if that is a clip as well.
    for (const auto& child : fon->children()) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child);
        if (!clip) continue;
        clip->gotoAndStop(1);
        if (auto first = std::dynamic_pointer_cast<rt::MovieClip>(clip->getChildAt(0))) first->setVisible(false);
    }
}

void ClassLevel::changeAlphaKonstkuktor(int alpha) {
    if (movieLevel_) movieLevel_->setProperty("alphaKonstruktor", LevelValue::shortestText(alpha));
}

void ClassLevel::changeStateKonstkuktor(int px, int py) {
    if (!movieLevel_) return;
    movieLevel_->setProperty("xKonstruktor", LevelValue::shortestText(px));
    movieLevel_->setProperty("yKonstruktor", LevelValue::shortestText(py));
}

void ClassLevel::changeTypeSelected(const std::string& tab) {
    if (movieLevel_) movieLevel_->setProperty("selectedType", tab);
}

void ClassLevel::setModeMoveL(bool on) { isModeMoveLevel_ = on; }

// s is the new scale itself, not a factor on the old one. Part of the size change goes into the
// position: 800 by 600 shrunk from 1 to 0.8 moves right by 160 / 5 = 32 and down by 120 / 7, about
// 17.
void ClassLevel::setLevel_S(double s) {
    double w = width(), h = height();
    setScaleX(s);
    setScaleY(s);
    setY(y() + (h - height()) / 7);
    setX(x() + (w - width()) / 5);
}

bool ClassLevel::getIsPushka() const {
    if (!contTela_) return false;
    for (const auto& item : contTela_->children())
        if (has(item->className(), "pushka")) return true;
    return false;
}

void ClassLevel::clearAll() {
    if (!contTela_ || destroyed_) return;
    // Copied first, because removing children changes the layer's list. Bodies with "t_bRam" in
    // their names stay.
    std::vector<std::shared_ptr<rt::DisplayObject>> items = contTela_->children();
    for (const auto& item : items)
        if (!has(item->className(), "t_bRam")) contTela_->removeChild(item.get());
    if (severalMovie_) {
        severalMovie_->destroy();
        severalMovie_.reset();
    }
    isFlash_ = false;
    isSelectSeveralTels = false;
    isPressOnSeveralCont_ = false;
    curentTelo_.reset();
    report(LEVEL_CHANGE);
}

void ClassLevel::destroy() {
    if (destroyed_) return;
    // Set first: a second call does nothing, and a method waiting in report() gets false and
    // stops.
    destroyed_ = true;
    removeStageHandlers();
    if (curentTelo_) curentTelo_->stopDrag();
    if (movingLevel_) stopDrag();
    removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassLevel::onDown);
    removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassLevel::onUp);
    removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &ClassLevel::onMove);
    removeEventListener(rt::MouseEvent::MOUSE_WHEEL, this, &ClassLevel::onWheel);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassLevel::onFrame);
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassLevel::onAdded);
    if (severalMovie_) {
        severalMovie_->removeEventListener(ClassCopySeveralMovie::MOUSE_UP, this, &ClassLevel::onBandEnd);
        severalMovie_->destroy();
        severalMovie_.reset();
    }
    if (movieLevel_) {
        // Empties the clip given to the constructor, so anyone still holding it keeps a clip
        // without its layers.
        movieLevel_->removeChildren();
        removeChild(movieLevel_.get());
        movieLevel_.reset();
    }
    contTela_.reset();
    contFon_.reset();
    curentTelo_.reset();
    mouseMessage_.reset();
    removeChildren();
}
