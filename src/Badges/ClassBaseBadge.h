#pragma once
// One badge: its missions and whether it is open (won) and was announced.
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "src/shell/BadgeRecord.h"
#include "src/shell/MissionRow.h"

class ClassBaseBadge {
public:
    int ownNumber = 0;
    std::vector<MissionRow> arrMission;
    bool isOpen = false;
    bool isWasShown = false;
    std::string nameAchivement;
    std::shared_ptr<rt::MovieClip> movieBadge;

    ClassBaseBadge(int number, const std::string& name, std::vector<MissionRow> missions, std::string title);

    // One report. value < 0: the event happened; value > 0: done when it reaches the threshold
    // (the latest value counts); value 0: done while the count stays at or under the threshold.
    void setEvent(const std::string& eventName, int level, int value = -10);
    // Zeroes the level-tied missions of a closed badge: their counts cover one attempt at one level.
    void clearCounterTiedLevel();
    void loadDataFromComp(const BadgeRecord& record);
    void closeBadge();
    int getOwnNumber() const { return ownNumber; }
    bool getStatusOpen() const { return isOpen; }
    const std::string& getNameAchivement() const { return nameAchivement; }
    void destroy();
};
