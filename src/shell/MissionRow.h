#pragma once
// One mission of a badge: which event advances it, how far it got, its target, the level it is tied
// to (-1 for none) and whether it is done. Stored as the five-item list
// [eventName, counter, target, level, done] inside a badge record.
#include <string>

struct MissionRow {
    std::string eventName;
    int counter = 0;
    int target = 0;
    int level = -1;
    bool done = false;

    bool operator==(const MissionRow&) const = default;
};
