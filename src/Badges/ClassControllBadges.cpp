/*
 * Connects the badge logic, the stored progress and the pop-up. Construction builds the badges,
 * lays saved records over them and clears the level-tied counts. Each report then goes to all
 * badges in turn; a newly opened one is queued for display and announced with OPEN_BADGE, and each
 * badge is saved after its turn.
 */
#include "src/Badges/ClassControllBadges.h"

#include "src/Badges/ClassBaseBadge.h"
#include "src/Badges/ClassDisplayBadges.h"
#include "src/shell/ClassInformGame.h"
#include "src/shell/ClassSetDataGame.h"

ClassControllBadges::ClassControllBadges(const std::shared_ptr<rt::DisplayObjectContainer>& parent) {
    displayBadges = std::make_shared<ClassDisplayBadges>(parent);
    for (const BadgeRow& row : ClassInformGame::arrBadges)
        arrObjectBadges.push_back(std::make_unique<ClassBaseBadge>(row.number, row.name, row.missions, row.title));
    // A record replaces the missions taken from the definition row; a badge without one keeps
    // them.
    for (auto& badge : arrObjectBadges)
        if (auto record = ClassSetDataGame::loadDataBadge(badge->ownNumber)) badge->loadDataFromComp(*record);
    clearBadgiesCounterWhereEventInOneLevel();
}

// Defined here because the header only declares ClassBaseBadge, and unique_ptr needs the full type
// to delete it.
ClassControllBadges::~ClassControllBadges() = default;

void ClassControllBadges::save(const ClassBaseBadge& b) {
    ClassSetDataGame::saveBadges(b.ownNumber, b.arrMission, b.isOpen, b.nameAchivement, b.isWasShown);
}

void ClassControllBadges::clearBadgiesCounterWhereEventInOneLevel() {
    for (auto& badge : arrObjectBadges) {
        badge->clearCounterTiedLevel();
        save(*badge);
    }
}

void ClassControllBadges::updateBadges(double level, const std::string& eventName, int value) {
    for (auto& badge : arrObjectBadges) {
        badge->setEvent(eventName, int(level), value);
        if (badge->isOpen && !badge->isWasShown) {
            if (displayBadges) displayBadges->showBadge(badge.get());
            // Set before the save below, so a badge restored later is not announced again.
            badge->isWasShown = true;
            dispatchEvent(rt::Event(OPEN_BADGE));
        }
        save(*badge);
    }
}

void ClassControllBadges::destroy() {
    if (displayBadges) displayBadges->destroy();
    displayBadges.reset();
    for (auto& badge : arrObjectBadges) badge->destroy();
    arrObjectBadges.clear();
}
