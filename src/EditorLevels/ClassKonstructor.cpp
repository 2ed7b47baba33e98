/*
 * Runs the editor's tool panel, a clip from the game's art with palettes of bodies, property
 * fields, a background list and settings. Its events carry no data: the panel first stores what
 * changed, then sends, and the listener reads it through the getters or the public members.
 * Pointer work is handled on the stage, because a body or the panel itself may be dragged beyond
 * the panel's edge. Folding moves the clip up to kFoldedY and leaves only the caption strip in
 * view; several methods recognise the folded state by that exact y. If the art is missing, its
 * parts stay null, and the methods test for that.
 */
#include "src/EditorLevels/ClassKonstructor.h"

#include <cmath>
#include <limits>
#include <variant>

#include "runtime/controls/CheckBox.h"
#include "runtime/controls/ComboBox.h"
#include "runtime/controls/NumericStepper.h"
#include "runtime/controls/RadioButton.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "src/EditorLevels/BodyValue.h"
#include "src/EditorLevels/ClassDoLevel.h"
#include "src/levels/LevelValue.h"
#include "src/shell/ClassMath.h"
#include "src/shell/kestrune.h"

namespace {

// The property fields with their numbers in the property list.
struct Field {
    // `name` is the control's instance name in the art. `number` is its place in the list that
    // getGabarits() returns, and it is also what goes into element 0 when that control was edited.
    const char* name;
    int number;
};
// Number 9 belongs to the mirror check box and number 10 has no control, so both are absent here.
// A change of these numbers has to be matched in getGabarits().
constexpr Field kSteppers[] = {{"widthShape", 1}, {"heightShape", 2}, {"rotationShape", 3}, {"density", 4},
                               {"friction", 5},   {"restitution", 6}, {"xShape", 7},        {"yShape", 8},
                               {"strength", 11},  {"l_damp", 12},     {"a_damp", 13}};
constexpr int kMirrorField = 9;
// Shown for a damping the body does not have. Being negative, it stays distinct from 0, which is a
// real value.
constexpr double kUnsetDamping = -0.1;

// Looks for a part of the name and not for equality, so one word picks out a whole family of
// classes.
bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The mark of an icon that the hover enlarged.
bool isBig(const rt::DisplayObject& icon) {
    const rt::PropertyValue& v = icon.property("isBig");
    // An icon that was never hovered carries no such property and counts as small.
    return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

}  // namespace

ClassKonstructor::ClassKonstructor(const std::string&) {
    movieKonstructor = ClassMath::getCopyMovie(kestrune::swfMoviesGame, "konstructor");
    // Leaves the panel empty when the art is not there. The drag container and the stage listener
    // are then never made, so nothing below starts to work.
    if (!movieKonstructor) return;
    addChild(movieKonstructor);
    rotSpeed_ = movieKonstructor->getChild<rt::TextField>("rotSpeed");
    rest_ = movieKonstructor->getChild<rt::TextField>("rest");
    caption_ = movieKonstructor->getChild<rt::MovieClip>("caption");
    if (caption_) {
        // The title lets the pointer through to the strip, which is the drag handle.
        for (const auto& c : caption_->children())
            if (c->kind() == rt::DisplayKind::Text) c->setMouseEnabled(false);
        caption_->addEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassKonstructor::onCaptionOver);
        caption_->addEventListener(rt::MouseEvent::CLICK, this, &ClassKonstructor::onCaptionClick);
        foldButton_ = caption_->getChild<rt::MovieClip>("but_hideWindow");
        if (foldButton_) {
            // Frame 1 of the button stands for the open panel and frame 2 for the folded one;
            // onFoldClick() relies on this.
            foldButton_->gotoAndStop(1);
            foldButton_->addEventListener(rt::MouseEvent::CLICK, this, &ClassKonstructor::onFoldClick);
        }
    }
    if (auto sett = movieKonstructor->getChild<rt::DisplayObjectContainer>("sett")) {
        cores_ = sett->getChild<rt::TextField>("cores");
        numBalloons_ = sett->getChild<rt::NumericStepper>("numBalloons");
    }
    mirror_ = movieKonstructor->getChild<rt::CheckBox>("mirrorShape");
    moveL_ = movieKonstructor->getChild<rt::CheckBox>("moveL");
    bg_ = movieKonstructor->getChild<rt::ComboBox>("bg");
    // The palettes hold bodies: each stands still in its placement look.
    for (const auto& c : movieKonstructor->children())
        if (has(c->className(), "contFor"))
            if (auto palette = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c))
                for (const auto& icon : palette->children())
                    if (!dynamic_cast<rt::UIComponent*>(icon.get())) ClassDoLevel::stillBody(*icon);
    // Holds the body being dragged. Added after the clip, so the body is drawn over the panel it
    // came from.
    kontForMoveTela = std::make_shared<rt::Sprite>();
    addChild(kontForMoveTela);
    // No body is selected at the start, so the fields begin disabled and at their neutral values.
    hideGabarits();
    // The remaining wiring needs the stage, which does not exist for the panel until it has been
    // added.
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassKonstructor::onAdded);
}

ClassKonstructor::~ClassKonstructor() = default;

void ClassKonstructor::send(const char* type) {
    rt::Event e(type);
    dispatchEvent(e);
}

std::shared_ptr<rt::NumericStepper> ClassKonstructor::stepper(const char* name) const {
    // Null without the art or the control, so each caller tests the result before using it.
    return movieKonstructor ? movieKonstructor->getChild<rt::NumericStepper>(name) : nullptr;
}

bool ClassKonstructor::insidePanel(const rt::DisplayObject* o) const { return o && movieKonstructor && movieKonstructor->contains(o); }

// --- wiring

void ClassKonstructor::onAdded(rt::Event& e) {
    // Ignores events whose target is not the panel itself, and wired_ prevents a second set of
    // listeners if the panel is added again.
    if (e.target() != this || wired_ || !movieKonstructor) return;
    wired_ = true;
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassKonstructor::onAdded);
    rt::Stage* st = stage();
    if (!st) return;
    // Kept as a weak reference: the panel does not hold the stage alive, yet can still reach it to
    // remove its listeners after being taken off.
    stage_ = st->sharedSelf();
    st->addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &ClassKonstructor::onStageMove);
    st->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassKonstructor::onStageDown);
    for (const Field& f : kSteppers)
        if (auto s = stepper(f.name)) s->addEventListener(rt::Event::CHANGE, this, &ClassKonstructor::onFieldChange);
    if (mirror_) mirror_->addEventListener(rt::Event::CHANGE, this, &ClassKonstructor::onFieldChange);
    if (moveL_) moveL_->addEventListener(rt::Event::CHANGE, this, &ClassKonstructor::onMoveLChange);
    if (bg_) bg_->addEventListener(rt::Event::CHANGE, this, &ClassKonstructor::changeBgEvent);
    if (auto sett = movieKonstructor->getChild<rt::DisplayObjectContainer>("sett"))
        if (auto del = sett->getChildByName("del")) del->addEventListener(rt::MouseEvent::CLICK, this, &ClassKonstructor::onDelClick);
    setAllFons();
}

void ClassKonstructor::setAllFons() {
    if (!bg_) return;
    // Entry "pic 3" carries the data "3" and sits at index 2, the offset by one that setFon()
    // allows for.
    for (int n = 1; n <= 5; ++n) bg_->addItem("pic " + std::to_string(n), std::to_string(n));
    bg_->setRowCount(6);
    // Applies the choice that setFon() could only remember while the list was empty.
    if (fonIndex_) bg_->setSelectedIndex(*fonIndex_);
}

// --- what the editor sets

void ClassKonstructor::setFon(const std::string& number) {
    double n = LevelValue::number(number);
    // "3" gives index 2, and "3.7" is cut to 3 and gives 2 as well. An empty text or one that is
    // no number gives -1, which stands for no selection.
    fonIndex_ = (number.empty() || !std::isfinite(n)) ? -1 : int(std::trunc(n)) - 1;
    // Before the panel is on the stage the list has no entries; the index then waits in fonIndex_
    // for setAllFons().
    if (bg_ && bg_->length() > 0) bg_->setSelectedIndex(*fonIndex_);
}

void ClassKonstructor::setStateKonstruktor(rt::Point position) {
    if (!movieKonstructor) return;
    movieKonstructor->setX(position.x);
    movieKonstructor->setY(position.y);
    state_ = position;
    // The exact comparison works because hide() puts the clip at precisely this value and the
    // editor uses it as its lower limit. No CHANGE_STATE is sent, as this restores a stored place.
    if (position.y == kFoldedY) hide();
}

void ClassKonstructor::setSelectedType(const std::string& tab) {
    // An empty name, one without a radio button and one of a background button all end up at
    // "Dyn", so a valid tab is asked for whatever the level document contains.
    std::string name = tab.empty() ? "Dyn" : tab;
    auto radio = movieKonstructor ? movieKonstructor->getChild<rt::RadioButton>(name) : nullptr;
    if (!radio || has(name, "fon_")) {
        name = "Dyn";
        radio = movieKonstructor ? movieKonstructor->getChild<rt::RadioButton>(name) : nullptr;
    }
    if (radio) radio->setSelected(true);
    // Called directly, as the tab's palette is otherwise switched only by a press on a radio
    // button. It also sends CHANGE_TYPE.
    setType(name);
}

void ClassKonstructor::setSetting(const rt::XmlElement& setting) {
    if (!setting) return;
    // With several `core` elements the last one wins, since each overwrites the fields. A `num`
    // that is not a finite number leaves the stepper as it is, and 4.8 is cut to 4.
    for (const rt::XmlElement& core : setting.children("core")) {
        if (cores_) cores_->setText(core.attribute("list"));
        double num = LevelValue::attribute(core, "num");
        if (numBalloons_ && std::isfinite(num)) numBalloons_->setValue(std::trunc(num));
    }
}

rt::XmlDocument ClassKonstructor::getSetting() const {
    // Here `core` is the root itself, while setSetting() looks for it one level down, so this
    // result cannot be given straight back to it. Without the stepper `num` is written as 1.
    rt::XmlDocument doc("core");
    doc.root().setAttribute("list", cores_ ? cores_->text() : std::string());
    doc.root().setAttribute("num", LevelValue::shortestText(numBalloons_ ? numBalloons_->value() : 1));
    return doc;
}

bool ClassKonstructor::getIsMoveLevel() const { return moveL_ && moveL_->selected(); }

// --- the property fields

void ClassKonstructor::showGabarits(rt::DisplayObject& body) {
    if (!movieKonstructor) return;
    // Everything is enabled first, whatever the previous body left behind; correctGadarits() then
    // takes back what does not suit this one.
    for (const char* name : {"density", "restitution", "friction", "l_damp", "a_damp"})
        if (auto s = stepper(name)) s->setEnabled(true);
    if (mirror_) mirror_->setEnabled(true);
    for (const char* name : {"density", "restitution", "friction", "strength"})
        if (auto s = stepper(name)) s->setValue(BodyValue::number(body, name));
    for (const char* name : {"l_damp", "a_damp"}) {
        auto s = stepper(name);
        if (!s) continue;
        double v = BodyValue::number(body, name);
        // A damping the body does not carry, and one that is no number, show as not set.
        s->setValue(BodyValue::carries(body, name) && std::isfinite(v) ? v : kUnsetDamping);
    }
    for (const char* name : {"widthShape", "heightShape", "rotationShape", "xShape", "yShape"})
        if (auto s = stepper(name)) s->setEnabled(true);
    // Width and height are those of the box around the body as it is turned: a 100 by 20 body at
    // 90 degrees would measure 20 by 100. It is therefore set upright for the readings and turned
    // back afterwards.
    double rotation = body.rotation();
    body.setRotation(0);
    if (auto s = stepper("xShape")) s->setValue(body.x());
    if (auto s = stepper("yShape")) s->setValue(body.y());
    if (auto s = stepper("widthShape")) s->setValue(body.width());
    if (auto s = stepper("heightShape")) s->setValue(body.height());
    if (mirror_) mirror_->setSelected(BodyValue::number(body, "mirrorShape") == 1);
    body.setRotation(rotation);
    // Read only after the rotation has been restored; earlier it would show 0.
    if (auto s = stepper("rotationShape")) s->setValue(body.rotation());
    correctGadarits(body);
}

void ClassKonstructor::correctGadarits(rt::DisplayObject& body) {
    // The caption is shared by two meanings, so it is reset first; otherwise it would still read
    // as a speed after a joint had been selected.
    speedToRotation();
    const std::string name = body.className();
    // For these classes the field's caption changes to a speed and its stepper is disabled, so the
    // value can be seen but not edited.
    if (has(name, "revolute") || has(name, "joint")) {
        if (auto s = stepper("rotationShape")) s->setEnabled(false);
        rotationToSpeed();
    }
    // Strength and restitution take turns under one caption. Exactly one of the two steppers is
    // made visible, depending on whether the class name contains one of these three words.
    bool strength = has(name, "steklo") || has(name, "t_stak") || has(name, "bank");
    if (rest_) rest_->setText(strength ? "strength" : "restitution");
    if (auto s = stepper("strength")) s->setVisible(strength);
    if (auto s = stepper("restitution")) s->setVisible(!strength);
}

void ClassKonstructor::hideGabarits() {
    if (!movieKonstructor) return;
    // The geometry fields are disabled and set to 0, so no numbers of the former body remain in
    // view.
    for (const char* name : {"widthShape", "heightShape", "rotationShape", "xShape", "yShape"}) {
        if (auto s = stepper(name)) {
            s->setEnabled(false);
            s->setValue(0);
        }
    }
    for (const char* name : {"density", "restitution", "friction", "l_damp", "a_damp"})
        if (auto s = stepper(name)) s->setEnabled(false);
    // The rest goes back to the look without a body: mirror off, restitution shown in place of
    // strength, and both dampings at the unset value.
    if (mirror_) mirror_->setEnabled(false);
    if (rest_) rest_->setText("restitution");
    if (auto s = stepper("strength")) s->setVisible(false);
    if (auto s = stepper("restitution")) s->setVisible(true);
    if (mirror_) mirror_->setSelected(false);
    for (const char* name : {"density", "restitution", "friction"})
        if (auto s = stepper(name)) s->setValue(0);
    for (const char* name : {"l_damp", "a_damp"})
        if (auto s = stepper(name)) s->setValue(kUnsetDamping);
}

ClassKonstructor::PropertyList ClassKonstructor::getGabarits() const {
    // A control that the art does not have counts as 0, so the list always has all its elements.
    auto value = [this](const char* name) {
        auto s = stepper(name);
        return s ? s->value() : 0.0;
    };
    PropertyList list{};
    // The number of the field edited last, as stored by onFieldChange(). The positions below must
    // agree with the numbers in kSteppers, because the receiver looks fields up by them.
    list[0] = numGabSelected_;
    list[1] = value("widthShape");
    list[2] = value("heightShape");
    list[3] = value("rotationShape");
    list[4] = value("density");
    list[5] = value("friction");
    list[6] = value("restitution");
    list[7] = value("xShape");
    list[8] = value("yShape");
    list[9] = mirror_ && mirror_->selected() ? 1 : 0;
    // No control has number 10. NaN marks the place as empty, where 0 would look like a real
    // value.
    list[10] = std::numeric_limits<double>::quiet_NaN();
    list[11] = value("strength");
    list[12] = value("l_damp");
    // An unset damping is handed over as it is shown, that is, as -0.1.
    list[13] = value("a_damp");
    rt::trace("getGabaritStrength Konstructor " + LevelValue::shortestText(list[11]));
    return list;
}

void ClassKonstructor::onFieldChange(rt::Event& e) {
    // One handler serves all the fields; the sender is found by comparing addresses. Its number is
    // stored before the event goes out, since the listener calls getGabarits() at once.
    if (e.target() == mirror_.get()) {
        numGabSelected_ = kMirrorField;
    } else {
        for (const Field& f : kSteppers) {
            auto s = stepper(f.name);
            if (s && e.target() == s.get()) {
                numGabSelected_ = f.number;
                if (f.number == 11) rt::trace("changeStrengthEvent Konstruktor " + LevelValue::shortestText(s->value()));
            }
        }
    }
    send(CHANGE_GABARITS);
}

void ClassKonstructor::onMoveLChange(rt::Event&) { send(CHANGE_MOVEL); }

void ClassKonstructor::changeBgEvent(rt::Event&) {
    const rt::ListItem* item = bg_ ? bg_->selectedItem() : nullptr;
    // Nothing is selected when the index is -1, and then there is no background to report.
    if (!item) return;
    // Entry data "3" becomes "fon_3", the same form as the names of the background radio buttons,
    // so both ways of choosing fill the one member.
    selectedFon = "fon_" + item->data;
    send(CHANGE_FON);
}

void ClassKonstructor::onDelClick(rt::MouseEvent&) {
    // Sends no event. The emptied text is read by getSetting() when the next level document is
    // made.
    if (cores_) cores_->setText("");
}

void ClassKonstructor::rotationToSpeed() {
    if (rotSpeed_) rotSpeed_->setText("rotat. speed");
}

void ClassKonstructor::speedToRotation() {
    if (rotSpeed_) rotSpeed_->setText("rotation");
}

// --- the pointer on the whole stage

void ClassKonstructor::onStageMove(rt::MouseEvent& e) {
    // The hover is followed on each move, while the test against the panel's bounds matters only
    // with a body in hand.
    bigSmall(e);
    if (dragOut_) teloOverKonstruktorOrNot(e);
}

void ClassKonstructor::onStageDown(rt::MouseEvent& e) {
    // The handlers below send events, and a listener may drop the panel. Holding on to itself lets
    // the remaining calls run on a living object.
    auto keep = sharedSelf();
    // All three see each press and decide for themselves whether it is theirs: a palette icon, the
    // caption strip or a radio button.
    teloSelect(e);
    konstrSelect(e);
    fonsChange(e);
}

std::vector<std::shared_ptr<rt::MovieClip>> ClassKonstructor::icons() const {
    std::vector<std::shared_ptr<rt::MovieClip>> out;
    // No palette has been chosen before the first setType(), and then there are no icons.
    if (!kontTela_) return out;
    for (const auto& c : kontTela_->children()) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(c);
        // Components such as buttons may lie among the bodies; they must be neither enlarged nor
        // dragged out.
        if (clip && !dynamic_cast<rt::UIComponent*>(clip.get())) out.push_back(clip);
    }
    return out;
}

void ClassKonstructor::bigSmall(const rt::MouseEvent& e) {
    for (const auto& icon : icons()) {
        // The test uses the icon's real shape and not its box, so neighbours whose boxes overlap
        // are told apart.
        bool under = icon->hitTestPoint(e.stageX, e.stageY, true);
        if (under && !isBig(*icon)) {
            icon->setScaleX(icon->scaleX() * 1.1);
            icon->setScaleY(icon->scaleY() * 1.1);
            // The mark keeps the enlargement from piling up with every move. An icon at scale 0.5
            // goes to 0.55 once and is divided back to 0.5 when the pointer leaves.
            icon->setProperty("isBig", true);
            // At most one icon changes per move, so going straight from one to the next takes two
            // moves to settle.
            return;
        }
        if (!under && isBig(*icon)) {
            icon->setScaleX(icon->scaleX() / 1.1);
            icon->setScaleY(icon->scaleY() / 1.1);
            icon->setProperty("isBig", false);
            return;
        }
    }
}

void ClassKonstructor::teloSelect(const rt::MouseEvent& e) {
    // Only a press on the panel picks: a drop-down list or a dialog lying over a palette does not.
    if (dragOut_ || !insidePanel(dynamic_cast<rt::DisplayObject*>(e.target()))) return;
    std::shared_ptr<rt::MovieClip> icon;
    for (const auto& c : icons()) {
        // The first visible icon under the pointer, in child order, is taken.
        if (c->visible() && c->hitTestPoint(e.stageX, e.stageY, true)) {
            icon = c;
            break;
        }
    }
    if (!icon) return;
    const std::string name = icon->className();
    // A fresh copy of the same class is dragged while the icon stays in the palette. If no copy
    // can be made, the method ends before any drag state is set.
    auto body = ClassMath::getCopyMovie(kestrune::swfMoviesGame, name);
    if (!body) return;
    dragOut_ = true;
    overPanel_ = true;
    // The icon's present scale, hover enlargement included, so that the body looks like the icon
    // as long as it is over the panel.
    iconScaleX_ = icon->scaleX();
    iconScaleY_ = icon->scaleY();
    // Adds up the offsets of icon, palette and clip to get a place in the panel's own coordinates:
    // 30 + 10 + 200 gives 240, and the body starts at 242. This holds only while palette and clip
    // are not scaled.
    iconPosition_ = {icon->x() + kontTela_->x() + movieKonstructor->x(), icon->y() + kontTela_->y() + movieKonstructor->y()};
    selectedTelo = body;
    selectedTelo->setX(iconPosition_.x + 2);
    selectedTelo->setY(iconPosition_.y + 2);
    selectedTelo->setScaleX(iconScaleX_);
    selectedTelo->setScaleY(iconScaleY_);
    // Picking one of these three classes adds its letter to the list, so "SB" becomes "SBS" after
    // t_coreLittle. This happens at the press, wherever the body is dropped later.
    if (cores_) {
        if (name == "t_coreLittle") cores_->appendText("S");
        else if (name == "t_coreBlast") cores_->appendText("B");
        else if (name == "t_coreFire") cores_->appendText("F");
    }
    kontForMoveTela->addChild(selectedTelo);
    ClassDoLevel::stillBody(*selectedTelo);
    selectedTelo->startDrag(false);
    // Listens on the stage, because the button may be released anywhere, and only for the length
    // of this drag.
    if (auto st = stage_.lock()) st->addEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassKonstructor::selectedTeloMouseUp);
}

void ClassKonstructor::teloOverKonstruktorOrNot(const rt::MouseEvent& e) {
    if (!selectedTelo || !movieKonstructor) return;
    // Compares with the clip's bounding box, so gaps in its artwork still count as panel.
    if (movieKonstructor->hitTestPoint(e.stageX, e.stageY, false)) {
        selectedTelo->setScaleX(iconScaleX_);
        selectedTelo->setScaleY(iconScaleY_);
        overPanel_ = true;
    } else {
        // Beyond the panel the body takes its full size, to show how it will sit in the level.
        selectedTelo->setScaleX(1);
        selectedTelo->setScaleY(1);
        overPanel_ = false;
        // Only moves the clip out of the way to uncover the canvas. hide() is not used, so the
        // caption and folded_ stay as they were and showKonstructor() can bring the clip back at
        // the drop.
        movieKonstructor->setY(kFoldedY);
    }
}

void ClassKonstructor::selectedTeloMouseUp(rt::MouseEvent&) {
    auto keep = sharedSelf();
    if (auto st = stage_.lock()) st->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassKonstructor::selectedTeloMouseUp);
    // The body is freed from the drag and from its container first, so the listener receives it
    // without a parent.
    if (selectedTelo) {
        selectedTelo->stopDrag();
        kontForMoveTela->removeChild(selectedTelo.get());
    }
    // A drop over the panel cancels the drag without an event. Otherwise the event has to go out
    // while selectedTelo is still set, since the editor takes the body from there.
    if (!overPanel_) send(TELO_PEREDANO);
    // Brings back a panel that was moved away during the drag; it returns at once when the panel
    // is not at the folded height.
    showKonstructor();
    selectedTelo.reset();
    dragOut_ = false;
}

void ClassKonstructor::konstrSelect(const rt::MouseEvent& e) {
    // Only a press on the strip itself counts. One on the fold button has another target, and a
    // folded panel cannot be dragged.
    if (!caption_ || e.target() != caption_.get() || folded_ || captionDrag_) return;
    captionDrag_ = true;
    movieKonstructor->startDrag(false);
    if (auto st = stage_.lock()) st->addEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassKonstructor::konstrUp);
}

void ClassKonstructor::konstrUp(rt::MouseEvent&) {
    if (auto st = stage_.lock()) st->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassKonstructor::konstrUp);
    captionDrag_ = false;
    movieKonstructor->stopDrag();
    // A panel that lies at the folded height is not recorded, because unfolding would then lead
    // back to the same place.
    if (movieKonstructor->y() == kFoldedY) return;
    // Where showKonstructor() will put the panel after the next fold.
    lastKoordKonstr_ = {movieKonstructor->x(), movieKonstructor->y()};
    state_ = lastKoordKonstr_;
    send(CHANGE_STATE);
}

void ClassKonstructor::fonsChange(const rt::MouseEvent& e) {
    // The cast gives null for a target of any other kind, so presses elsewhere fall through.
    auto* radio = dynamic_cast<rt::RadioButton*>(e.target());
    if (!radio || !insidePanel(radio)) return;
    const std::string name = radio->name();
    if (has(name, "fon_")) {
        // A press on the background already chosen is not reported again.
        if (name == selectedFon) return;
        selectedFon = name;
        send(CHANGE_FON);
        return;
    }
    setType(name);
}

void ClassKonstructor::setType(const std::string& tab) {
    if (!movieKonstructor) return;
    tab_ = tab;
    const std::string wanted = "contFor" + tab;
    // Every palette is hidden and its clips are set to their first frame before one is shown, so
    // two are never visible together.
    for (const auto& c : movieKonstructor->children()) {
        if (!has(c->className(), "contFor")) continue;
        c->setVisible(false);
        if (auto palette = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c))
            for (const auto& icon : palette->children())
                if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(icon)) {
                    clip->gotoAndStop(1);
                    if (!dynamic_cast<rt::UIComponent*>(clip.get())) clip->stop();
                }
    }
    for (const auto& c : movieKonstructor->children()) {
        // The first child whose class name contains, for example, "contForDyn" is shown. It
        // becomes kontTela_, the palette that icons(), the hover and the picking work on.
        if (!has(c->className(), wanted)) continue;
        c->setVisible(true);
        kontTela_ = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c);
        break;
    }
    send(CHANGE_TYPE);
}

// --- fold and unfold

void ClassKonstructor::hide() {
    if (!movieKonstructor) return;
    // Deaf to the pointer for a short time, as it still rests on the strip after the click;
    // without this the panel would unfold at once.
    captionListens_ = false;
    if (caption_) {
        // The strip moves from the clip to the panel itself, so it stays in view when the clip
        // slides up. It is made faint to hide little of the level.
        addChild(caption_);
        caption_->setAlpha(0.3);
        if (foldButton_) foldButton_->gotoAndStop(2);
    }
    movieKonstructor->setY(kFoldedY);
    folded_ = true;
    coolDown_ = 0;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassKonstructor::mouseOutFromCaption);
}

void ClassKonstructor::mouseOutFromCaption(rt::Event&) {
    // Twenty frames go by, and on the 21st the strip reacts again. The counter and the listener
    // are then ready for the next fold.
    if (++coolDown_ > 20) {
        captionListens_ = true;
        coolDown_ = 0;
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassKonstructor::mouseOutFromCaption);
    }
}

void ClassKonstructor::onFoldClick(rt::MouseEvent&) {
    // Acts only on frame 1, the open state; a folded panel is opened by the pointer passing over
    // the strip.
    if (!foldButton_ || foldButton_->currentFrame() != 1) return;
    // After a fold by the button the panel opens again at the origin and not where it was.
    lastKoordKonstr_ = {0, 0};
    hide();
    state_ = {movieKonstructor->x(), movieKonstructor->y()};
    send(CHANGE_STATE);
}

void ClassKonstructor::hideKonstructor(std::optional<rt::Point> screenPoint) {
    if (!movieKonstructor) return;
    // With a point, the panel folds only if it is open and its box covers that point, and it will
    // reopen at the origin. Without one, it folds from any other height and keeps its last place.
    if (screenPoint) {
        if (folded_ || !movieKonstructor->hitTestPoint(screenPoint->x, screenPoint->y, false)) return;
        lastKoordKonstr_ = {0, 0};
    } else if (movieKonstructor->y() == kFoldedY) {
        return;
    }
    hide();
    state_ = {movieKonstructor->x(), movieKonstructor->y()};
    send(CHANGE_STATE);
}

void ClassKonstructor::showKonstructor() {
    // Needs the clip to be exactly at the folded height and the waiting time to be over. Comparing
    // y and not folded_ also covers a clip moved up during a drag.
    if (!movieKonstructor || movieKonstructor->y() != kFoldedY || !captionListens_) return;
    if (caption_) {
        caption_->setAlpha(1);
        if (foldButton_) foldButton_->gotoAndStop(1);
        // Returns the strip to the clip, so that the two move together again when the panel is
        // dragged.
        movieKonstructor->addChild(caption_);
    }
    movieKonstructor->setX(lastKoordKonstr_.x);
    movieKonstructor->setY(lastKoordKonstr_.y);
    folded_ = false;
    state_ = lastKoordKonstr_;
    // Sent after state_ holds the new place, which the editor reads and stores.
    send(CHANGE_STATE);
}

void ClassKonstructor::onCaptionOver(rt::MouseEvent&) {
    if (folded_) showKonstructor();
}

void ClassKonstructor::onCaptionClick(rt::MouseEvent&) {}

// --- tear-down

void ClassKonstructor::endDrags() {
    auto st = stage_.lock();
    // The stage may be gone already, and then there is nothing to unhook. Both release handlers
    // are removed, since either kind of drag may be running.
    if (st) {
        st->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassKonstructor::selectedTeloMouseUp);
        st->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassKonstructor::konstrUp);
    }
    if (selectedTelo) selectedTelo->stopDrag();
    if (captionDrag_ && movieKonstructor) movieKonstructor->stopDrag();
    selectedTelo.reset();
    dragOut_ = captionDrag_ = false;
}

void ClassKonstructor::destroy() {
    // Comes first, because ending a drag needs the clip and the body that are released further
    // down.
    endDrags();
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassKonstructor::mouseOutFromCaption);
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassKonstructor::onAdded);
    if (caption_) {
        caption_->removeEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassKonstructor::onCaptionOver);
        caption_->removeEventListener(rt::MouseEvent::CLICK, this, &ClassKonstructor::onCaptionClick);
    }
    if (foldButton_) foldButton_->removeEventListener(rt::MouseEvent::CLICK, this, &ClassKonstructor::onFoldClick);
    // The stage lives longer than the panel, so its listeners have to be removed here or they
    // would still point to this object.
    if (auto st = stage_.lock()) {
        st->removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &ClassKonstructor::onStageMove);
        st->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ClassKonstructor::onStageDown);
    }
    if (movieKonstructor) {
        // stepper() finds the controls through the clip, so they must be unhooked before the clip
        // is emptied and released.
        for (const Field& f : kSteppers)
            if (auto s = stepper(f.name)) s->removeEventListener(rt::Event::CHANGE, this, &ClassKonstructor::onFieldChange);
        if (mirror_) mirror_->removeEventListener(rt::Event::CHANGE, this, &ClassKonstructor::onFieldChange);
        if (moveL_) moveL_->removeEventListener(rt::Event::CHANGE, this, &ClassKonstructor::onMoveLChange);
        if (bg_) bg_->removeEventListener(rt::Event::CHANGE, this, &ClassKonstructor::changeBgEvent);
        if (auto sett = movieKonstructor->getChild<rt::DisplayObjectContainer>("sett"))
            if (auto del = sett->getChildByName("del")) del->removeEventListener(rt::MouseEvent::CLICK, this, &ClassKonstructor::onDelClick);
        movieKonstructor->removeChildren();
    }
    movieKonstructor.reset();
    // From here on the parts are null and the methods that test for them do nothing, so a late
    // call or a second destroy() does no work on them.
    kontForMoveTela.reset();
    kontTela_.reset();
    caption_.reset();
    foldButton_.reset();
    rotSpeed_.reset();
    rest_.reset();
    cores_.reset();
    numBalloons_.reset();
    mirror_.reset();
    moveL_.reset();
    bg_.reset();
    removeChildren();
}
