#pragma once
// A contact sheet of levels: the start screen of each level of the built-in set (its first frame,
// as the player first sees it: the game played headless, the level reached through its screens),
// reduced and laid out in a grid, each tile labelled with the level's number, so a whole set can
// be looked over at once. Every level is played in a process copy of its own.
#include <memory>
#include <string>

#include "runtime/geom/Rectangle.h"

namespace rt {
class BitmapData;
}
struct LevelSource;

class LevelContactSheet {
public:
    static constexpr int kColumns = 6;
    static constexpr double kScale = 1.0 / 3;
    static constexpr int kLabelHeight = 18;
    static constexpr int kGap = 6;

    // A level's start screen at the stage's full size, from a process copy; null when the level
    // could not be reached.
    static std::shared_ptr<rt::BitmapData> startScene(const LevelSource& level);

    // Levels first..last of the built-in set; a number the set lacks gets a blank tile saying so.
    static std::shared_ptr<rt::BitmapData> builtIn(int first, int last, int columns = kColumns, double scale = kScale);

    // Where the scene of the index-th tile (from 0) lies on a sheet.
    static rt::Rectangle sceneRect(int index, int columns = kColumns, double scale = kScale);
};
