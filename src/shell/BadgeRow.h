#pragma once
// One row of the badge table: [number, name, missions, achievement name].
#include <string>
#include <vector>

#include "src/shell/MissionRow.h"

struct BadgeRow {
    int number = 0;           // from 1; also numbers the badge's stored record
    std::string name;         // nothing reads it
    std::vector<MissionRow> missions;
    std::string title;        // the text the badge screens show
};
