/*
 * Shows queued badges one after another, using two frame listeners. onFrame is always on and
 * starts the front badge when no plate is up; fade is added for the life of one plate and removes
 * itself at the end. isShowNow keeps the two in step, and the front entry stays in the queue until
 * its plate is gone.
 */
#include "src/Badges/ClassDisplayBadges.h"

#include "runtime/display/TextField.h"
#include "src/Badges/ClassBaseBadge.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ControlSounds.h"

// The container is held weakly, so the queue does not keep a closed screen alive.
ClassDisplayBadges::ClassDisplayBadges(const std::shared_ptr<rt::DisplayObjectContainer>& parent) : mainParent(parent) {
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassDisplayBadges::onFrame);
}

void ClassDisplayBadges::showBadge(ClassBaseBadge* badge) {
    arrBadges.push_back(badge);
    ControlSounds::playSound("getBonus", 0.3);
}

void ClassDisplayBadges::onFrame(rt::Event&) {
    if (arrBadges.empty() || isShowNow) return;
    ClassBaseBadge* badge = arrBadges.front();
    badge->isWasShown = true;
    movieFon = ScreenArt::structureClip("fon_badge");
    auto parent = mainParent.lock();
    if (!movieFon || !parent) {
        // No plate to show: the queue moves on.
        arrBadges.erase(arrBadges.begin());
        return;
    }
    isShowNow = true;
    movieFon->setX(250);
    movieFon->setY(390);
    movieFon->setAlpha(0);
    movieFon->gotoAndStop(1);
    if (auto locked = ScreenArt::child<rt::MovieClip>(movieFon, "textLocked")) locked->gotoAndStop(1);
    // The badge's number is also the frame of its picture.
    if (auto pic = ScreenArt::child<rt::MovieClip>(movieFon, "pic")) pic->gotoAndStop(badge->ownNumber);
    if (auto t = ScreenArt::child<rt::TextField>(movieFon, "textAch")) t->setText(badge->nameAchivement);
    parent->addChild(movieFon);
    bAlpha = 0;
    rising_ = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassDisplayBadges::fade);
}

void ClassDisplayBadges::fade(rt::Event&) {
    if (rising_) {
        // bAlpha climbs to about 3, and the stretch above 1 is the hold at full strength. At 0.06
        // a step it passes 1 on the 17th frame.
        bAlpha += 0.06;
        if (movieFon) movieFon->setAlpha(bAlpha);
        if (bAlpha > 3) rising_ = false;
        return;
    }
    bAlpha -= 0.07;
    if (movieFon) movieFon->setAlpha(bAlpha);
    if (bAlpha < 0) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassDisplayBadges::fade);
        ScreenArt::detach(movieFon);
        movieFon.reset();
        if (!arrBadges.empty()) arrBadges.erase(arrBadges.begin());
        // Cleared last, after the finished entry has left the queue, so onFrame picks up the next
        // badge.
        isShowNow = false;
    }
}

// The queue holds plain pointers to badges owned elsewhere, so this must run before those badges
// are freed.
void ClassDisplayBadges::destroy() {
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassDisplayBadges::onFrame);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassDisplayBadges::fade);
    arrBadges.clear();
}
