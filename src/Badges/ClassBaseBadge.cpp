/*
 * Decides when a badge is won: setEvent advances the missions that match a report and opens the
 * badge once all are done. An open badge ignores further reports and clears.
 */
#include "src/Badges/ClassBaseBadge.h"

#include <algorithm>

ClassBaseBadge::ClassBaseBadge(int number, const std::string&, std::vector<MissionRow> missions, std::string title)
    : ownNumber(number), arrMission(std::move(missions)), nameAchivement(std::move(title)) {}

void ClassBaseBadge::setEvent(const std::string& eventName, int level, int value) {
    if (isOpen) return;
    for (MissionRow& m : arrMission) {
        if (m.eventName != eventName || m.level != level) continue;
        ++m.counter;
        // With value 0 and a target of 3, the first three reports leave the mission done and the
        // fourth undoes it.
        if (value < 0) m.done = true;
        else if (value > 0) m.done = value >= m.target;
        else m.done = m.counter <= m.target;
    }
    // all_of is true for an empty list, so a badge without missions opens on its first report.
    isOpen = std::all_of(arrMission.begin(), arrMission.end(), [](const MissionRow& m) { return m.done; });
}

void ClassBaseBadge::clearCounterTiedLevel() {
    if (isOpen) return;
    for (MissionRow& m : arrMission) {
        // Missions at level 0 or below keep their progress.
        if (m.level > 0) {
            m.counter = 0;
            m.done = false;
        }
    }
}

void ClassBaseBadge::loadDataFromComp(const BadgeRecord& record) {
    arrMission = record.missions;
    isOpen = record.isOpen;
    isWasShown = record.wasShown;
}

void ClassBaseBadge::closeBadge() {
    isOpen = false;
    if (movieBadge) movieBadge->gotoAndStop("close");
}

void ClassBaseBadge::destroy() {
    arrMission.clear();
    movieBadge.reset();
}
