/*
 * Draws a grid of small pictures of built-in levels, each with its number above it. builtIn()
 * sizes the sheet, then for each number takes a place from sceneRect() and a full-size picture
 * from startScene(), which plays the level for one frame in its own ScenarioRunner. The current
 * level number is shared game state, so startScene() swaps it for the run and puts it back.
 */
#include "src/PlayLevels/rats/LevelContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "src/PlayLevels/rats/ClassPlayLevel.h"
#include "src/PlayLevels/rats/ScenarioRunner.h"
#include "src/levels/ClassAllLevels.h"
#include "src/shell/ClassSetDataGame.h"

namespace {

// Rounds up so a scaled scene fits its tile; the sheet size and sceneRect() both use this value,
// so they agree.
int tileWidth(double scale) { return int(std::ceil(rt::Stage::kWidth * scale)); }
int tileHeight(double scale) { return int(std::ceil(rt::Stage::kHeight * scale)); }

void label(cairo_t* cr, double x, double y, const std::string& text, bool missing) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    if (missing)
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    else
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

std::shared_ptr<rt::BitmapData> LevelContactSheet::startScene(const std::string& documentText, double levelNumber) {
    double keep = ClassSetDataGame::tekLevel;
    ClassSetDataGame::tekLevel = levelNumber;
    std::shared_ptr<rt::BitmapData> image;
    {
        // The inner scope ends the runner, and so tears its level down, while the level number is
        // still the borrowed one.
        ScenarioRunner runner;
        if (runner.load(documentText)) {
            runner.frame();
            image = std::make_shared<rt::BitmapData>(rt::Stage::kWidth, rt::Stage::kHeight, false);
            image->draw(runner.level());
        }
    }
    ClassSetDataGame::tekLevel = keep;
    return image;
}

rt::Rectangle LevelContactSheet::sceneRect(int index, int columns, double scale) {
    int column = index % columns, row = index / columns;
    double w = tileWidth(scale), h = tileHeight(scale);
    // With 3 columns, index 5 lands in column 2, row 1. The label strip lies above the picture, so
    // y skips one more kLabelHeight.
    return {kGap + column * (w + kGap), kGap + row * (h + kLabelHeight + kGap) + kLabelHeight, w, h};
}

std::shared_ptr<rt::BitmapData> LevelContactSheet::builtIn(int first, int last, int columns, double scale) {
    int count = std::max(0, last - first + 1);
    columns = std::max(1, columns);
    // Rounds up: 7 levels in 3 columns need (7 + 2) / 3 = 3 rows. An empty range still gets one
    // row, and columns is at least 1, so the division holds.
    int rows = std::max(1, (count + columns - 1) / columns);
    int width = kGap + columns * (tileWidth(scale) + kGap);
    int height = kGap + rows * (tileHeight(scale) + kLabelHeight + kGap);
    auto sheet = std::make_shared<rt::BitmapData>(width, height, false, 0xFFF2F2F2);

    for (int i = 0; i < count; ++i) {
        int number = first + i;
        rt::Rectangle at = sceneRect(i, columns, scale);
        std::shared_ptr<rt::BitmapData> scene;
        if (auto doc = ClassAllLevels::getStrCodeLevel(double(number))) scene = startScene(doc->toString(), number);
        if (scene)
            sheet->draw(*scene, rt::Matrix{scale, 0, 0, scale, at.x, at.y});
        else
            sheet->fillRect(at, 0xFFFFFFFF);
        cairo_t* cr = cairo_create(sheet->surface());
        char text[48];
        std::snprintf(text, sizeof text, scene ? "Level %d" : "Level %d (none)", number);
        label(cr, at.x + 2, at.y - 5, text, !scene);
        cairo_destroy(cr);
        // The label is drawn straight on the cairo surface, so the bitmap is told of the change
        // afterwards.
        sheet->changed();
    }
    return sheet;
}
