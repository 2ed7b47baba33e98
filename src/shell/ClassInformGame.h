#pragma once
// Fixed facts of the game: the name of the local store, the badge table and the badge event names.
#include <string>
#include <vector>

#include "src/shell/BadgeRow.h"

class ClassInformGame {
public:
    // Every user of the local store opens it under this name.
    static inline const std::string nameGame = "qm_k47";

    // The badge table; this build defines no badges.
    static inline std::vector<BadgeRow> arrBadges;

    // Badge event names, each equal to its own name.
    static constexpr const char* EVENT_LEVEL_COMPLETED = "EVENT_LEVEL_COMPLETED";
    static constexpr const char* EVENT_CHANGESCORES = "EVENT_CHANGESCORES";
    static constexpr const char* EVENT_GAMEOVER = "EVENT_GAMEOVER";
    static constexpr const char* EVENT_COUNT_JOINT_OBJECTS = "EVENT_COUNT_JOINT_OBJECTS";
    static constexpr const char* EVENT_LEFT_BEETLES = "EVENT_LEFT_BEETLES";
    static constexpr const char* EVENT_KILLED_RAGDOLL = "EVENT_KILLED_RAGDOLL";
    static constexpr const char* EVENT_LEVEL_LOSE = "EVENT_LEVEL_LOSE";
    static constexpr const char* EVENT_TOTALSCORES = "EVENT_TOTALSCORES";
    static constexpr const char* EVENT_KILLED_GOOD_HERO = "EVENT_KILLED_GOOD_HERO";
    static constexpr const char* EVENT_MAKESHOT = "EVENT_MAKESHOT";

    // Called once at start-up before the progress store loads.
    static void assignNameGame();
    // Fills the badge table. Adds no rows: the game ships without badges.
    static void setFirstBadges();
};
