/*
 * Shows the level icons on one art clip and turns the player's choices into events for the owner.
 * The constructor binds the clip, wires the buttons, builds the icons from the shared progress
 * data and starts the appearance action. A choice that leaves the screen goes through
 * extinction(), which stores an event name and starts the closing action; the name is dispatched
 * once EVENT_COMPLETED arrives. Clearing progress takes one step more, since the dialog has to be
 * answered first. The developer boxes write straight into the global flags, so their state
 * outlives the screen.
 */
#include "src/MenuGame/ClassSelector.h"

#include <cstdlib>

#include "runtime/core/Trace.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "src/MenuGame/ClassCheckBox.h"
#include "src/MenuGame/ClassQuations.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/StructureGame/WebLeaderboard.h"
#include "src/shell/ButtonsCkick.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassKeys.h"
#include "src/shell/ClassLinks.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ClassStars.h"
#include "src/shell/NumberText.h"

using ScreenArt::child;

namespace {

// One line of icons: how many it holds and where its first icon stands; the others follow to the
// right.
struct Row {
    int icons;
    double x, y;
};
// 8 + 8 + 8 + 6 gives 30 places. With icons 61 pixels apart the last row runs from x 186 to 491
// and the full rows from 124 to 551, which centres the short row under them to within a pixel.
constexpr Row kRows[] = {{8, 124, 127}, {8, 124, 192}, {8, 124, 257}, {6, 186, 322}};

}  // namespace

ClassSelector::ClassSelector(const std::vector<std::optional<double>>& massivScores) : massivScores_(massivScores) {
    movieSelector = ScreenArt::structureClip("selector");
    inputhigh = child<rt::TextField>(movieSelector, "inputhigh");
    if (inputhigh) inputhigh->setText(numberText(ClassSetDataGame::totalScore));
    if (auto b = child(movieSelector, "btnsubmit")) b->setVisible(true);
    const bool more = ClassLinks::canOpen(ClassLinks::addressMore());
    ScreenArt::offerLink(child(movieSelector, "but_more"), more);
    ScreenArt::offerLink(child(movieSelector, "but_quoxel"), more);
    ScreenArt::offerLink(child(movieSelector, "btnsubmit"), WebLeaderboard::configured());
    // Comes after the offerLink() calls because wireButtons() asks ScreenArt::enabled() about each
    // button and gives no click handler to one that is not enabled.
    wireButtons(true);
    if (auto b = child(movieSelector, "but_clearScores")) b->setVisible(ClassSetDataGame::isGameStarted);
    buildIcons();
    // Set after offerLink() and wireButtons(), so the logo flag has the last word on whether this
    // button is seen.
    if (auto b = child(movieSelector, "but_quoxel")) b->setVisible(ClassFlags::isShowLogo);
    action(movieSelector, ACTION_APPEARANCE);
    addEventListener(EVENT_COMPLETED, this, &ClassSelector::appearanceDone);
    if (movieSelector) addChild(movieSelector);
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassSelector::update);

    // The markers have to be swapped first: checkBox() looks for a ClassCheckBox under the name.
    // Each box then gets its state before its listener, so a CHANGE raised while loading the state
    // would not reach the handlers, one of which also resets isGameFinish.
    placeDeveloperBoxes();
    if (auto b = checkBox("lc")) b->setSelected(ClassFlags::isLevelsFromCode), b->addEventListener(rt::Event::CHANGE, this, &ClassSelector::changeLc);
    if (auto b = checkBox("ss")) b->setSelected(ClassFlags::isSaveLevelsFromCodeToShara), b->addEventListener(rt::Event::CHANGE, this, &ClassSelector::changeSs);
    if (auto b = checkBox("gg")) b->setSelected(ClassFlags::isGameOver), b->addEventListener(rt::Event::CHANGE, this, &ClassSelector::changeGg);
    showDeveloperBoxes(ClassFlags::isVisibleEdit);
}

std::shared_ptr<ClassCheckBox> ClassSelector::checkBox(const std::string& name) const {
    return child<ClassCheckBox>(movieSelector, name);
}

void ClassSelector::placeDeveloperBoxes() {
    // The art marks where each box goes; our own control takes the marker's place and name.
    const std::pair<const char*, const char*> boxes[] = {
        {"lc", "levels from code"}, {"ss", "copy levels to slots"}, {"gg", "every level done"}};
    for (const auto& [name, caption] : boxes) {
        auto marker = child(movieSelector, name);
        if (!marker) continue;
        auto box = std::make_shared<ClassCheckBox>(caption);
        box->setName(name);
        box->setX(marker->x());
        box->setY(marker->y());
        // The index is read while the marker is still a child and then reused, so the box lands at
        // the same depth among its siblings.
        int index = movieSelector->getChildIndex(marker.get());
        movieSelector->removeChild(marker.get());
        movieSelector->addChildAt(box, index);
    }
}

void ClassSelector::showDeveloperBoxes(bool on) {
    for (const char* n : {"lc", "ss", "gg"})
        if (auto b = child(movieSelector, n)) b->setVisible(on);
}

// Adds and removes the click handlers through one list, so a button added here is covered in both
// directions. Removal does not ask whether the button is enabled, so one disabled after wiring
// still loses its handler.
void ClassSelector::wireButtons(bool on) {
    auto link = [&](const char* name, void (ClassSelector::*m)(rt::MouseEvent&)) {
        auto b = child(movieSelector, name);
        if (!b) return;
        if (!on) b->removeEventListener(rt::MouseEvent::CLICK, this, m);
        else if (ScreenArt::enabled(b)) b->addEventListener(rt::MouseEvent::CLICK, this, m);
    };
    link("but_menu", &ClassSelector::goMenu);
    link("but_clearScores", &ClassSelector::goClear);
    link("btnsubmit", &ClassSelector::goSubmit);
    link("but_more", &ClassSelector::goMore);
    link("but_quoxel", &ClassSelector::goMore);
}

// The running number goes on from row to row and becomes the level number, starting at 1: the
// first icon of the second row is level 9. Building ends early once kolVoLevels is reached or when
// the icon art cannot be made.
void ClassSelector::buildIcons() {
    int running = 0;
    for (const Row& row : kRows) {
        for (int k = 0; k < row.icons; ++k) {
            if (running >= ClassSetDataGame::kolVoLevels) return;
            int n = ++running;
            auto icon = ScreenArt::structureClip("icon_level");
            if (!icon) return;
            // The third icon of the first row has k = 2 and stands at 124 + 61 * 2 = 246.
            icon->setX(row.x + 61 * k);
            icon->setY(row.y);
            icon->setScaleX(0.85);
            icon->setScaleY(0.85);
            auto scores = child<rt::TextField>(icon, "scores");
            auto num = child<rt::TextField>(icon, "num_level");
            auto galgal = child(icon, "galgal");
            auto ramka = child(icon, "ramka");
            // The texts sit on the icon's face; the face alone takes the pointer, so moving over
            // them does not flicker the hover look.
            if (scores) scores->setVisible(false), scores->setMouseEnabled(false);
            if (num) num->setText(numberText(n)), num->setMouseEnabled(false);
            if (galgal) galgal->setAlpha(0);
            if (ramka) ramka->setVisible(false);
            // Level n is looked up at index n, not n - 1, here and in massivScores_. A level past
            // the end of the list counts as closed.
            bool open = n < int(ClassSetDataGame::massivOpenLevels.size()) && ClassSetDataGame::massivOpenLevels[n];
            if (open) {
                icon->gotoAndStop("open");
                icon->addEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassSelector::iconOver);
                icon->addEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassSelector::iconOut);
                icon->addEventListener(rt::MouseEvent::CLICK, this, &ClassSelector::iconClick);
                // Only open icons are listed, the ones that carry listeners. Closed icons live in
                // the clip alone and leave it with removeChildren() in destroy().
                arrForeMovieLevel.push_back(icon);
                int stars = ClassStars::getCountStarsTakenLater(n);
                // With two stars taken, s1 and s2 are sent to frame 1, while a further star clip
                // keeps the frame it has.
                for (int i = 1; i <= stars; ++i)
                    if (auto s = child<rt::MovieClip>(icon, "s" + std::to_string(i))) s->gotoAndStop(1);
                if (ramka) ramka->setVisible(n == ClassSetDataGame::tekLevel);
                // A short list, an empty entry or a negative number all mean that there is no best
                // score, and the score text then stays hidden. A stored 0 does count and is shown.
                std::optional<double> best = n < int(massivScores_.size()) ? massivScores_[n] : std::nullopt;
                if (best && *best >= 0) {
                    if (galgal) galgal->setAlpha(1);
                    if (scores) scores->setVisible(true), scores->setText(numberText(*best));
                } else if (scores) {
                    scores->setText("0");
                }
            } else {
                icon->gotoAndStop("close");
                if (auto b = child(icon, "but")) b->setVisible(false);
            }
            if (movieSelector) movieSelector->addChild(icon);
        }
    }
}

// The event gives only a bare pointer, so the owning one is found by address. currentTarget() is
// the object the listener was added to, so a click that began on a child of the icon still finds
// the icon.
std::shared_ptr<rt::MovieClip> ClassSelector::iconOf(const rt::MouseEvent& e) const {
    for (const auto& icon : arrForeMovieLevel)
        if (icon.get() == e.currentTarget()) return icon;
    return nullptr;
}

void ClassSelector::iconOver(rt::MouseEvent& e) {
    auto icon = iconOf(e);
    if (!icon) return;
    // numChildren() - 1 is the last valid index; moving the icon there draws it over its
    // neighbours while it is hovered.
    if (icon->parent()) icon->parent()->setChildIndex(icon.get(), icon->parent()->numChildren() - 1);
    icon->gotoAndStop("select");
    if (auto g = child(icon, "galgal")) {
        // These are relative steps, and iconOut() takes back the same four amounts: a scale of 1
        // goes to 1.13 and returns to 1. Change both places together.
        g->setScaleX(g->scaleX() + 0.13);
        g->setScaleY(g->scaleY() + 0.13);
        g->setY(g->y() - 1);
        g->setX(g->x() + 1);
    }
}

void ClassSelector::iconOut(rt::MouseEvent& e) {
    auto icon = iconOf(e);
    if (!icon) return;
    icon->gotoAndStop("open");
    if (auto g = child(icon, "galgal")) {
        g->setScaleX(g->scaleX() - 0.13);
        g->setScaleY(g->scaleY() - 0.13);
        g->setY(g->y() + 1);
        g->setX(g->x() - 1);
    }
}

void ClassSelector::iconClick(rt::MouseEvent& e) {
    auto icon = iconOf(e);
    if (!icon) return;
    auto num = child<rt::TextField>(icon, "num_level");
    // The number is read back from the label that buildIcons() wrote, so that label has to stay a
    // plain number: "12" gives 12, while a missing field or unreadable text gives 0.
    numLevel = num ? std::strtod(num->text().c_str(), nullptr) : 0;
    // Stored before the screen starts to leave, so the chosen level is in place when the LEVEL
    // event goes out.
    ClassSetDataGame::tekLevel = numLevel;
    extinction(LEVEL);
}

// Does not dispatch the event itself: the name waits in currentEvent_ until the closing action
// reports completion.
void ClassSelector::extinction(const std::string& eventName) {
    auto keep = shared_from_this();
    ButtonsCkick::play();
    currentEvent_ = eventName;
    action(movieSelector, ACTION_EXTINCTION);
    addEventListener(EVENT_COMPLETED, this, &ClassSelector::extinctionDone);
}

void ClassSelector::extinctionDone(rt::Event&) {
    // The owner may let go of this screen while handling the event, so a reference is held to the
    // end. The listener is removed before the dispatch for the same reason: nothing has to touch
    // the screen afterwards.
    auto keep = shared_from_this();
    removeEventListener(EVENT_COMPLETED, this, &ClassSelector::extinctionDone);
    dispatchEvent(rt::Event(currentEvent_));
}

// Nothing waits for the appearance, so this only unhooks itself; the same event name later reports
// the end of the closing action.
void ClassSelector::appearanceDone(rt::Event&) {
    removeEventListener(EVENT_COMPLETED, this, &ClassSelector::appearanceDone);
}

void ClassSelector::goMenu(rt::MouseEvent&) { extinction(MENU); }

void ClassSelector::goMore(rt::MouseEvent&) {
    ButtonsCkick::play();
    ClassLinks::goToLinkMore();
}

void ClassSelector::goSubmit(rt::MouseEvent&) {
    ButtonsCkick::play();
    // The screen clip keeps the submitted total and shows its second look, which says the score
    // was sent: only once the board page has really been opened with it.
    if (!WebLeaderboard::showBoard(ClassSetDataGame::totalScore)) return;
    if (movieSelector) {
        // The value is set before the jump, so it is already there when frame 2 is shown. It is
        // read from the displayed text, with 0 when there is no field.
        movieSelector->setVariable("score", inputhigh ? std::strtod(inputhigh->text().c_str(), nullptr) : 0);
        movieSelector->gotoAndStop(2);
    }
}

void ClassSelector::goClear(rt::MouseEvent&) {
    // myQuation doubles as the sign that the dialog is open, so a second click cannot stack
    // another one on top.
    if (!ClassSetDataGame::isGameStarted || myQuation) return;
    ButtonsCkick::play();
    myQuation = std::make_shared<ClassQuations>();
    addChild(myQuation);
    myQuation->addEventListener(ClassQuations::ClickOK, this, &ClassSelector::quationOk);
    myQuation->addEventListener(ClassQuations::ClickNO, this, &ClassSelector::quationNo);
}

// Runs inside the dialog's own dispatch. The dialog holds a reference to itself there, so dropping
// ours does not free it under its running handler. The click sound is played here for both
// answers, as the dialog makes none.
void ClassSelector::closeQuation() {
    ButtonsCkick::play();
    if (!myQuation) return;
    myQuation->removeEventListener(ClassQuations::ClickOK, this, &ClassSelector::quationOk);
    myQuation->removeEventListener(ClassQuations::ClickNO, this, &ClassSelector::quationNo);
    ScreenArt::detach(myQuation);
    myQuation->destroy();
    myQuation.reset();
}

void ClassSelector::quationNo(rt::Event&) { closeQuation(); }

// Erases nothing itself: it closes the dialog and then leaves the screen with CLEAR as the event.
void ClassSelector::quationOk(rt::Event&) {
    closeQuation();
    extinction(CLEAR);
}

void ClassSelector::changeLc(rt::Event&) {
    // ClassBaseLevel::loadDocument() reads this flag when a level is built, so a change takes
    // effect with the next level.
    if (auto b = checkBox("lc")) ClassFlags::isLevelsFromCode = b->selected();
    rt::trace("ClassFlags.isLevelsFromCode " + std::string(ClassFlags::isLevelsFromCode ? "true" : "false"));
}

void ClassSelector::changeSs(rt::Event&) {
    if (auto b = checkBox("ss")) ClassFlags::isSaveLevelsFromCodeToShara = b->selected();
    rt::trace("ClassFlags.isSaveLevelsFromCodeToShara " +
              std::string(ClassFlags::isSaveLevelsFromCodeToShara ? "true" : "false"));
}

void ClassSelector::changeGg(rt::Event&) {
    if (auto b = checkBox("gg")) ClassFlags::isGameOver = b->selected();
    // Reset whichever way the box was switched.
    ClassSetDataGame::isGameFinish = false;
    rt::trace("ClassFlags.isGameOver " + std::string(ClassFlags::isGameOver ? "true" : "false"));
}

void ClassSelector::update(rt::Event&) {
    // The chord is polled as held keys, not as key presses, so without isWait the flag would flip
    // back on the very next frame.
    if (isWait || !ClassKeys::is_ctrl() || !ClassKeys::is_alt() || !ClassKeys::is_shift() || !ClassKeys::is_chordKey())
        return;
    ClassFlags::isVisibleEdit = !ClassFlags::isVisibleEdit;
    showDeveloperBoxes(ClassFlags::isVisibleEdit);
    timeWait = 0;
    isWait = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassSelector::wait);
}

void ClassSelector::wait(rt::Event&) {
    // The counter starts at 0 and is raised before the test: calls 1 to 10 go on waiting, and the
    // 11th sees 11 > 10 and ends the pause. If the chord is still held then, the flag flips again.
    if (++timeWait > 10) {
        isWait = false;
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassSelector::wait);
    }
}

// The order matters: checkBox() and wireButtons() find their targets by name inside movieSelector,
// so the listeners have to come off before the clip is emptied and released.
void ClassSelector::destroy() {
    ClassDamping::destroy();
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassSelector::update);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassSelector::wait);
    removeEventListener(EVENT_COMPLETED, this, &ClassSelector::appearanceDone);
    removeEventListener(EVENT_COMPLETED, this, &ClassSelector::extinctionDone);
    if (auto b = checkBox("lc")) b->removeEventListener(rt::Event::CHANGE, this, &ClassSelector::changeLc);
    if (auto b = checkBox("ss")) b->removeEventListener(rt::Event::CHANGE, this, &ClassSelector::changeSs);
    if (auto b = checkBox("gg")) b->removeEventListener(rt::Event::CHANGE, this, &ClassSelector::changeGg);
    wireButtons(false);
    for (const auto& icon : arrForeMovieLevel) {
        icon->removeEventListener(rt::MouseEvent::MOUSE_OVER, this, &ClassSelector::iconOver);
        icon->removeEventListener(rt::MouseEvent::MOUSE_OUT, this, &ClassSelector::iconOut);
        icon->removeEventListener(rt::MouseEvent::CLICK, this, &ClassSelector::iconClick);
        ScreenArt::detach(icon);
    }
    arrForeMovieLevel.clear();
    if (myQuation) myQuation->destroy();
    myQuation.reset();
    if (movieSelector) movieSelector->removeChildren();
    ScreenArt::detach(movieSelector);
    removeChildren();
    movieSelector.reset();
    inputhigh.reset();
    massivScores_.clear();
}
