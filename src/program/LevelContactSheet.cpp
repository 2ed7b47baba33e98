/*
 * Plays levels in process copies, takes the first frame of each, and pastes the frames reduced
 * onto one labelled sheet. A copy hands its picture back as a plain string of pixels, which the
 * calling process checks and turns into a bitmap again. An empty string stands for a level that
 * could not be shown, and ends up as a null scene and a blank tile. The sheet's size and the place
 * of its tiles come from the same gap, label and tile sizes, so these must change together.
 */
#include "src/program/LevelContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <cstring>
#include <thread>

#include "runtime/app/Runtime.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "src/program/FreshProcess.h"
#include "src/program/GameSession.h"
#include "src/program/LevelReplay.h"
#include "src/program/LevelSource.h"
#include "src/program/ScratchFolder.h"

namespace {

// Rounded up, so a scaled scene never reaches past its tile.
int tileWidth(double scale) { return int(std::ceil(rt::Stage::kWidth * scale)); }
int tileHeight(double scale) { return int(std::ceil(rt::Stage::kHeight * scale)); }

// The y given is the text's baseline, not its top.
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

// In a process copy: the level's first frame, as the stage's pixels (row by row, 32 bits each).
std::string firstFramePixels(const LevelSource& level) {
    // Declared before the session, so it is destroyed after it: the session's destructor still
    // writes its stores into this folder.
    ScratchFolder store("rats-sheet");
    GameSession game(level.sessionOptions(store.path()));
    LevelReplay run(game);
    if (!level.reach(game) || !run.attach()) return {};
    // reach() stops before the level's first frame, so one is run here to have it on the picture.
    run.frame();
    auto image = game.runtime().renderToBitmap();
    if (!image) return {};
    cairo_surface_t* cs = image->surface();
    const int stride = cairo_image_surface_get_stride(cs);
    const auto* data = cairo_image_surface_get_data(cs);
    std::string pixels;
    // Rows are copied one by one because the stride may be wider than the picture; the string
    // carries no padding.
    for (int y = 0; y < image->height(); ++y) pixels.append(reinterpret_cast<const char*>(data + y * stride), std::size_t(image->width()) * 4);
    return pixels;
}

std::shared_ptr<rt::BitmapData> fromPixels(const std::optional<std::string>& pixels) {
    const int w = rt::Stage::kWidth, h = rt::Stage::kHeight;
    // The exact size is demanded, so a copy that failed, an empty string or a picture of another
    // size gives null rather than a read past the end.
    if (!pixels || pixels->size() != std::size_t(w) * h * 4) return nullptr;
    auto image = std::make_shared<rt::BitmapData>(w, h, false);
    cairo_surface_t* cs = image->surface();
    const int stride = cairo_image_surface_get_stride(cs);
    auto* data = cairo_image_surface_get_data(cs);
    for (int y = 0; y < h; ++y) std::memcpy(data + y * stride, pixels->data() + std::size_t(y) * w * 4, std::size_t(w) * 4);
    image->changed();
    return image;
}

// hardware_concurrency() may return 0 when the number is unknown, hence the floor of 1.
int jobs() { return int(std::max(1u, std::thread::hardware_concurrency())); }

}  // namespace

std::shared_ptr<rt::BitmapData> LevelContactSheet::startScene(const LevelSource& level) {
    return fromPixels(FreshProcess::run([&] { return firstFramePixels(level); }));
}

// The label band lies above the scene, inside the row. With 6 columns, index 7 is column 1, row 1:
// x = 6 + (w + 6) and y = 6 + (h + 24) + 18. The columns must be at least 1, which builtIn() sees
// to before it calls.
rt::Rectangle LevelContactSheet::sceneRect(int index, int columns, double scale) {
    int column = index % columns, row = index / columns;
    double w = tileWidth(scale), h = tileHeight(scale);
    return {kGap + column * (w + kGap), kGap + row * (h + kLabelHeight + kGap) + kLabelHeight, w, h};
}

std::shared_ptr<rt::BitmapData> LevelContactSheet::builtIn(int first, int last, int columns, double scale) {
    int count = std::max(0, last - first + 1);
    columns = std::max(1, columns);
    // Rounds up: 30 levels in 6 columns take 5 rows, 31 take 6. An empty range still gets one
    // blank row.
    int rows = std::max(1, (count + columns - 1) / columns);
    int width = kGap + columns * (tileWidth(scale) + kGap);
    int height = kGap + rows * (tileHeight(scale) + kLabelHeight + kGap);
    auto sheet = std::make_shared<rt::BitmapData>(width, height, false, 0xFFF2F2F2);

    // Results are matched by index: scenes[i] is level first + i. A number the set lacks returns
    // at once, without starting a session.
    auto scenes = FreshProcess::map(
        count,
        [&](int i) {
            LevelSource level = LevelSource::builtInLevel(first + i);
            return level.error.empty() ? firstFramePixels(level) : std::string();
        },
        jobs());
    for (int i = 0; i < count; ++i) {
        int number = first + i;
        rt::Rectangle at = sceneRect(i, columns, scale);
        std::shared_ptr<rt::BitmapData> scene = fromPixels(scenes[std::size_t(i)]);
        if (scene)
            sheet->draw(*scene, rt::Matrix{scale, 0, 0, scale, at.x, at.y});
        else
            sheet->fillRect(at, 0xFFFFFFFF);
        cairo_t* cr = cairo_create(sheet->surface());
        char text[48];
        std::snprintf(text, sizeof text, scene ? "Level %d" : "Level %d (none)", number);
        label(cr, at.x + 2, at.y - 5, text, !scene);
        cairo_destroy(cr);
        sheet->changed();
    }
    return sheet;
}
