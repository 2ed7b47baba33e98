/*
 * Runs the badge-table fill at start-up; the fill adds no rows.
 */
#include "src/shell/ClassInformGame.h"

void ClassInformGame::assignNameGame() { setFirstBadges(); }

void ClassInformGame::setFirstBadges() {}
