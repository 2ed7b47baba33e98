/*
 * Shows the result panel, either after a counted pause (startComplete) or as a plain loss after a
 * short timer (startLoseOnly). The first path ends in a slide followed by a running score count,
 * or in a fade; the loss path always fades. Both fades finish in startPelenaBlack, which brings up
 * the pelena clip. Whatever the owner must know leaves through send, which sets curEvent and
 * dispatches EVENT. setData and setLevelLose work on the clip that startComplete creates, so they
 * come after it.
 */
#include "src/StructureGame/InterfaceGame/ClassLevelCompleteScreen.h"

#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "src/StructureGame/InterfaceGame/ClassMenu.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ButtonsCkick.h"
#include "src/shell/ClassLinks.h"
#include "src/shell/ClassPaused.h"
#include "src/shell/ControlSounds.h"
#include "src/shell/NumberText.h"

using ScreenArt::child;

void ClassLevelCompleteScreen::makeClip() {
    movie = ScreenArt::interfaceClip("levelUpTabl");
    ScreenArt::offerLink(child(movie, "butt_more"), ClassLinks::canOpen(ClassLinks::addressMore()));
    ScreenArt::offerLink(child(movie, "button_solution"), ClassLinks::canOpen(ClassLinks::addressSolution()));
    pelena = child<rt::MovieClip>(movie, "pelena");
    if (pelena) {
        // Fades start from the object's current alpha, so pelena must stand at 0 before its own
        // fade begins.
        pelena->setAlpha(0);
        pelena->setVisible(false);
    }
}

void ClassLevelCompleteScreen::wireButtons(bool on) {
    auto link = [&](const char* name, void (ClassLevelCompleteScreen::*m)(rt::MouseEvent&)) {
        auto b = child(movie, name);
        if (!b) return;
        // Removal does not ask whether the button is enabled, so one that was disabled after
        // wiring is still unhooked.
        if (!on) b->removeEventListener(rt::MouseEvent::CLICK, this, m);
        else if (ScreenArt::enabled(b)) b->addEventListener(rt::MouseEvent::CLICK, this, m);
    };
    link("butt_more", &ClassLevelCompleteScreen::goMore);
    link("button_nextlevel", &ClassLevelCompleteScreen::goNext);
    link("button_replay", &ClassLevelCompleteScreen::goReplay);
    link("button_solution", &ClassLevelCompleteScreen::goSolution);
}

void ClassLevelCompleteScreen::startComplete(int pauseFrames, bool slide, const rt::Point& start, const rt::Point& end) {
    makeClip();
    if (!movie) return;
    movie->setX(start.x);
    movie->setY(start.y);
    endPoint = end;
    auto scores = child<rt::DisplayObjectContainer>(movie, "scores");
    current = child<rt::TextField>(scores, "current");
    best = child<rt::TextField>(scores, "best");
    totalText = child<rt::TextField>(scores, "total");
    wireButtons(true);
    if (auto b = child(movie, "button_solution")) b->setVisible(false);
    movie->setCacheAsBitmap(true);
    addChild(movie);
    movie->setVisible(false);
    isSlide = slide;
    pause = pauseFrames;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassLevelCompleteScreen::waitStep);
}

void ClassLevelCompleteScreen::waitStep(rt::Event&) {
    // The test reads pause before lowering it, so 50 lets 51 frames pass (50 down to 0) and the
    // panel appears on the 52nd.
    if (pause-- >= 0) return;
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassLevelCompleteScreen::waitStep);
    if (!movie) return;
    movie->setVisible(true);
    if (!isSlide) {
        movie->setX(endPoint.x);
        movie->setY(endPoint.y);
        // The fade covers the whole sprite, not just the clip, and reads its starting alpha from
        // it, so this has to come before startAlphaFrom0Movie.
        setAlpha(0);
        addEventListener(STOP_ALPHA, this, &ClassLevelCompleteScreen::alphaDone);
        startAlphaFrom0Movie(sharedSelf(), 1, 0.1);
    } else {
        addEventListener(STOP_MOVE, this, &ClassLevelCompleteScreen::slideDone);
        startMoveMovie(movie, endPoint, 8);
        ControlSounds::playSound("screenMove", 0.5);
    }
}

void ClassLevelCompleteScreen::slideDone(rt::Event&) {
    removeEventListener(STOP_MOVE, this, &ClassLevelCompleteScreen::slideDone);
    // This sends EVENT with STOP_MOVE as the command, so it does not trigger the STOP_MOVE
    // listeners used by the slide itself.
    send(STOP_MOVE);
    ControlSounds::playSound("counter", 1, 0);
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassLevelCompleteScreen::countStep);
}

void ClassLevelCompleteScreen::countStep(rt::Event&) {
    if (ClassPaused::isPaused) return;
    // The count rises by 100 a frame and is cut to the exact score: with 250 to reach, 200 becomes
    // 300 and is shown as 250. Best and total keep the old values from setData until that last
    // step. A pause freezes the count.
    tempScore += 100;
    if (tempScore >= curentScore) {
        tempScore = curentScore;
        if (totalText) totalText->setText(ClassMenu::pad4(numberText(total)));
        if (best) best->setText(ClassMenu::pad4(numberText(newBestScore)));
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassLevelCompleteScreen::countStep);
        if (pelena) {
            pelena->setVisible(true);
            startAlphaFrom0Movie(pelena, 0.9, 0.04);
        }
        ControlSounds::stopSound("counter");
    }
    if (current) current->setText(ClassMenu::pad4(numberText(tempScore)));
}

void ClassLevelCompleteScreen::setData(int level, int score, int oldBest, double oldTotal, double newTotal, int) {
    total = newTotal;
    curentScore = score;
    // Negative values are shown as 0, while the stored ones stay as given. With score 120 and
    // oldBest -1, best first reads as 0 and newBestScore becomes 120. The last parameter is not
    // used.
    int shownScore = score > 0 ? score : 0;
    int shownBest = oldBest > 0 ? oldBest : 0;
    double shownTotal = oldTotal > 0 ? oldTotal : 0;
    newBestScore = score > oldBest ? score : oldBest;
    if (current) current->setText(ClassMenu::pad4(numberText(shownScore)));
    if (best) best->setText(ClassMenu::pad4(numberText(shownBest)));
    if (totalText) totalText->setText(ClassMenu::pad4(numberText(shownTotal)));
    numLevel = level;
}

void ClassLevelCompleteScreen::alphaDone(rt::Event&) { startPelenaBlack(); }

void ClassLevelCompleteScreen::startPelenaBlack() {
    auto keep = shared_from_this();
    // The pelena fade below also ends with STOP_ALPHA. If this listener stayed, each end would
    // start the fade and send the command again.
    removeEventListener(STOP_ALPHA, this, &ClassLevelCompleteScreen::alphaDone);
    if (pelena) {
        pelena->setVisible(true);
        startAlphaFrom0Movie(pelena, 1, 0.04);
    }
    send(STOP_MOVE);
}

void ClassLevelCompleteScreen::startLoseOnly(bool, int level) {
    numLevel = level;
    makeClip();
    if (!movie) return;
    movie->gotoAndStop(2);
    movie->setX(332);
    movie->setY(230);
    // makeClip looked pelena up on the clip's earlier frame. A frame change can replace children,
    // so it is looked up again here, and the buttons are wired only after the jump too.
    pelena = child<rt::MovieClip>(movie, "pelena");
    if (pelena) pelena->setAlpha(0);
    if (auto b = child(movie, "button_nextlevel")) b->setVisible(false);
    wireButtons(true);
    movie->setCacheAsBitmap(true);
    addChild(movie);
    movie->setVisible(true);
    setAlpha(0);
    // The timer holds only a weak reference, so it neither keeps the panel alive nor calls into
    // one that is gone.
    std::weak_ptr<rt::EventDispatcher> weak = weak_from_this();
    loseTimer_ = rt::Timer::setTimeout(
        [weak] {
            if (auto self = std::static_pointer_cast<ClassLevelCompleteScreen>(weak.lock())) self->loseDelayDone();
        },
        200);
}

void ClassLevelCompleteScreen::loseDelayDone() {
    // The timer has fired, so its id is cleared and destroy will not try to cancel it.
    loseTimer_ = 0;
    ControlSounds::setChangeValumeMusic("musGame", 0);
    ControlSounds::setChangeValumeMusic("musGame2", 0);
    ControlSounds::playSound("zombies", 0.6);
    ControlSounds::playSound("levelLose2", 1);
    addEventListener(STOP_ALPHA, this, &ClassLevelCompleteScreen::alphaDone);
    startAlphaFrom0Movie(sharedSelf(), 1, 0.1);
}

void ClassLevelCompleteScreen::setLevelLose() {
    if (auto b = child(movie, "button_nextlevel")) b->setVisible(false);
    if (auto b = child(movie, "button_solution")) b->setVisible(true);
    if (movie) movie->setY(245);
}

void ClassLevelCompleteScreen::send(const char* command) {
    // A listener may release the panel while it handles the command. For the same reason the click
    // handlers call send last.
    auto keep = shared_from_this();
    curEvent = command;
    dispatchEvent(rt::Event(EVENT));
}

void ClassLevelCompleteScreen::goNext(rt::MouseEvent&) {
    ButtonsCkick::play();
    send(NEXT);
}
void ClassLevelCompleteScreen::goReplay(rt::MouseEvent&) {
    ButtonsCkick::play();
    send(RESET);
}
void ClassLevelCompleteScreen::goMore(rt::MouseEvent&) {
    ButtonsCkick::play();
    ClassLinks::goToLinkMore();
    send(MORE_GAME);
}
// Opens the link without sending a command, so the owner is not told of this click.
void ClassLevelCompleteScreen::goSolution(rt::MouseEvent&) {
    ButtonsCkick::play();
    ClassLinks::goToLinkSolution();
}

void ClassLevelCompleteScreen::destroy() {
    ControlSounds::stopSound("counter");
    // Without this a pending loss timer could still start the sounds and the fade on a destroyed
    // panel that someone holds.
    if (loseTimer_) rt::Timer::clearTimeout(loseTimer_);
    loseTimer_ = 0;
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassLevelCompleteScreen::countStep);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassLevelCompleteScreen::waitStep);
    removeEventListener(STOP_ALPHA, this, &ClassLevelCompleteScreen::alphaDone);
    removeEventListener(STOP_MOVE, this, &ClassLevelCompleteScreen::slideDone);
    stopAlpha();
    if (movie) {
        // wireButtons finds the buttons by name inside the clip, so it must run before the clip's
        // children are removed.
        wireButtons(false);
        movie->removeChildren();
        ScreenArt::detach(movie);
    }
    removeChildren();
    // The base class comes last and drops the slide, fade and pulse state that the steps above
    // leave behind.
    ClassActions::destroy();
}
