#pragma once
// The stored record of one badge: [missions, isOpen, title, wasShown], written and read whole.
#include <string>
#include <vector>

#include "src/shell/MissionRow.h"

struct BadgeRecord {
    std::vector<MissionRow> missions;
    bool isOpen = false;     // the badge is won
    std::string title;       // the achievement name the badge screens show
    bool wasShown = false;   // its pop-up has been shown
};
