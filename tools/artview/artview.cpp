// artview: draws art-library symbols to PNG for review.
//
//   artview <library> <symbol> [frame] -o out.png [--scale s]
//       one symbol (a clip at the given frame, default 1), cut to its bounds, on transparency
//   artview <library> --sheet -o out.png [--columns n] [--cell pixels]
//       a contact sheet: every symbol of the library in a grid, each with its name
//
// <library> is a library file (its imports are read from files in the same folder) or the name of
// a library compiled into the program ("demo" for art/demo.xml).
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/art/ArtError.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/SymbolDef.h"
#include "runtime/core/StopSignal.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/MovieClip.h"
#include "runtime/render/CairoPainter.h"

namespace rt {
// The art libraries compiled into the program (generated with them).
void installEmbedded_rats_art();
}  // namespace rt

namespace {

using rt::ArtLibrary;

// Exit code 2 marks a wrong command line; failures to load or draw give 1.
int usage() {
    std::fprintf(stderr,
                 "usage: artview <library> <symbol> [frame] -o out.png [--scale s]\n"
                 "       artview <library> --sheet -o out.png [--columns n] [--cell pixels]\n");
    return 2;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Parsing calls back for each import, and the callback comes here again, so imports of imports
// load the same way. The folder is that of the importing file: "art/demo.xml" looks for its
// imports in "art", and a bare file name looks in ".". A file that cannot be read throws an
// ArtError, which main prints.
std::shared_ptr<const ArtLibrary> loadFile(const std::string& path) {
    std::string bytes;
    if (!readFile(path, bytes)) throw rt::ArtError("cannot read " + path);
    std::string dir = path.find('/') == std::string::npos ? "." : path.substr(0, path.find_last_of('/'));
    return ArtLibrary::parse(bytes, [dir](const std::string& name) { return loadFile(dir + "/" + name + ".xml"); });
}

std::shared_ptr<const ArtLibrary> loadLibrary(const std::string& arg) {
    std::string bytes;
    // The ending alone decides: "demo.xml" is a file on disk, while "demo" is looked up as
    // "art/demo.xml" among the compiled-in libraries. Those are installed just before the lookup.
    if (arg.size() > 4 && arg.substr(arg.size() - 4) == ".xml") return loadFile(arg);
    rt::installEmbedded_rats_art();
    return ArtLibrary::embedded("art/" + arg + ".xml");
}

// Makes the symbol's instance and moves a clip to `frame`.
std::shared_ptr<rt::DisplayObject> instance(const ArtLibrary& lib, const std::string& name, int frame) {
    auto obj = lib.getClass(name).create();
    // The frame matters only to clips. The cast also lets an empty pointer through, which the
    // callers take to mean a sound.
    if (auto* mc = dynamic_cast<rt::MovieClip*>(obj.get()); mc && frame != 1) mc->gotoAndStop(frame);
    return obj;
}

rt::Rectangle boundsOf(const rt::DisplayObject& o) {
    auto b = o.localBounds(true);
    // A symbol with nothing to measure gets a 2 by 2 box around its origin, so the image size and
    // the scale can still be worked out.
    if (!b || b->isEmpty()) return {-1, -1, 2, 2};
    return *b;
}

// Draws one line of text in the current source colour, with x and y as the top left corner of its
// box. Text wider than the box ends in an ellipsis.
void text(cairo_t* cr, const std::string& s, double x, double y, double width, const char* font, bool center) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, s.c_str(), -1);
    // Pango measures in units of 1/PANGO_SCALE, so the width is converted. Both the ellipsis and
    // the centring depend on it being set.
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    if (center) pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(desc);
    g_object_unref(layout);
}

int drawOne(const ArtLibrary& lib, const std::string& name, int frame, double scale, const std::string& out) {
    if (!lib.find(name)) {
        std::fprintf(stderr, "artview: the library has no symbol '%s'\n", name.c_str());
        return 1;
    }
    auto obj = instance(lib, name, frame);
    if (!obj) {
        std::fprintf(stderr, "artview: '%s' is a sound; nothing to draw\n", name.c_str());
        return 1;
    }
    rt::Rectangle b = boundsOf(*obj);
    const double margin = 4;
    // The margin is in output pixels and does not grow with the scale: a symbol 50 wide at scale 2
    // gives 50 * 2 + 8 = 108 pixels.
    int w = std::max(1, static_cast<int>(std::ceil(b.width * scale + 2 * margin)));
    int h = std::max(1, static_cast<int>(std::ceil(b.height * scale + 2 * margin)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // Moving before scaling keeps the offset in output pixels. With b.x = -10 and scale 2 the
    // shift is 4 + 20 = 24, and the left edge lands at -20 + 24 = 4, just inside the margin.
    cairo_translate(cr, margin - b.x * scale, margin - b.y * scale);
    cairo_scale(cr, scale, scale);
    rt::CairoPainter painter;
    painter.setFilterScale(scale);
    painter.paintContent(cr, *obj);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(surface, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) std::fprintf(stderr, "artview: cannot write %s\n", out.c_str());
    return ok ? 0 : 1;
}

std::string caption(const ArtLibrary& lib, const std::string& name) {
    // The result of find is used unchecked, so the name must be one the library has; drawSheet
    // takes its names from the library itself.
    auto def = lib.find(name);
    std::string s = name;
    switch (def->kind) {
        case rt::SymbolDef::Kind::Clip:
            if (def->clip.totalFrames > 1) s += "  (" + std::to_string(def->clip.totalFrames) + " fr)";
            break;
        case rt::SymbolDef::Kind::Button: s += "  (button)"; break;
        case rt::SymbolDef::Kind::Bitmap: s += "  (bitmap)"; break;
        case rt::SymbolDef::Kind::Sound: s += "  (sound)"; break;
    }
    // The star is explained in the heading of the sheet.
    if (lib.isImported(name)) s += " *";
    return s;
}

int drawSheet(const ArtLibrary& lib, int columns, int cell, const std::string& out) {
    const auto& names = lib.names();
    const int label = 18, pad = 8;
    // Counting at least one keeps the sizes above zero for an empty library, and gives the clamp
    // below a valid range.
    int count = std::max<int>(1, static_cast<int>(names.size()));
    // A column count of zero or less, such as from text that is no number, becomes 1, and there
    // are never more columns than symbols.
    columns = std::clamp(columns, 1, count);
    // Rounds up: 14 symbols in 6 columns need (14 + 5) / 6 = 3 rows. With cells of 160 the sheet
    // is then 960 wide and 26 + 3 * 178 = 560 high.
    int rows = (count + columns - 1) / columns;
    int header = 26;
    int w = columns * cell, h = header + rows * (cell + label);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, "library '" + lib.name() + "': " + std::to_string(names.size()) + " symbols (* imported)", 8, 4, w - 16, "DejaVu Sans Bold 11", false);
    rt::CairoPainter painter;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Stopped by a signal: nothing half-drawn is written.
        if (rt::StopSignal::pending()) {
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            return 0;
        }
        // Symbols fill the grid row by row. With 6 columns and cells of 160, symbol 7 is in column
        // 1 of row 1, at x 160 and y 26 + 178 = 204.
        double cx = static_cast<double>(i % columns) * cell, cy = header + static_cast<double>(i / columns) * (cell + label);
        // A light checker shows what is transparent.
        for (int ty = 0; ty < cell; ty += 10)
            for (int tx = 0; tx < cell; tx += 10) {
                // Both offsets are multiples of 10, so the parity of their sum alternates from
                // tile to tile in both directions.
                double g = ((tx + ty) / 10) % 2 ? 0.93 : 0.98;
                cairo_set_source_rgb(cr, g, g, g);
                cairo_rectangle(cr, cx + tx, cy + ty, 10, 10);
                cairo_fill(cr);
            }
        cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
        cairo_set_line_width(cr, 1);
        // The half pixel puts the one-pixel line squarely on a pixel row or column instead of
        // blurring it over two. The frame takes in the caption strip too.
        cairo_rectangle(cr, cx + 0.5, cy + 0.5, cell - 1, cell + label - 1);
        cairo_stroke(cr);
        auto obj = instance(lib, names[i], 1);
        if (obj) {
            rt::Rectangle b = boundsOf(*obj);
            double avail = cell - 2 * pad;
            // Shrinks or enlarges to fit, but never beyond 3 times. In a cell of 160 there are 144
            // pixels to fill: a symbol 288 wide and 100 high gets 0.5, and one of 10 by 10 gets 3
            // rather than 14.4. The lower limit of 1 on the sizes avoids dividing by zero.
            double scale = std::min({avail / std::max(b.width, 1.0), avail / std::max(b.height, 1.0), 3.0});
            cairo_save(cr);
            // The clip keeps the drawing off the caption and the neighbouring cells. The restore
            // below lifts it together with the move and the scale, so the next cell starts from
            // plain sheet coordinates.
            cairo_rectangle(cr, cx, cy, cell, cell);
            cairo_clip(cr);
            // Puts the middle of the bounds, not the symbol's origin, in the middle of the cell.
            cairo_translate(cr, cx + cell / 2.0 - (b.x + b.width / 2) * scale, cy + cell / 2.0 - (b.y + b.height / 2) * scale);
            cairo_scale(cr, scale, scale);
            painter.setFilterScale(scale);
            painter.paintContent(cr, *obj);
            cairo_restore(cr);
        } else {
            // A sound has no picture, so a note sign fills its cell.
            cairo_set_source_rgb(cr, 0.35, 0.35, 0.6);
            text(cr, "\u266A", cx, cy + cell / 2.0 - 20, cell, "DejaVu Sans 28", true);
        }
        // The source colour was changed while drawing the cell, so it is set again for the
        // caption.
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        text(cr, caption(lib, names[i]), cx + 4, cy + cell + 1, cell - 8, "DejaVu Sans 9", true);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(surface, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) std::fprintf(stderr, "artview: cannot write %s\n", out.c_str());
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out, library, symbol;
    bool sheet = false;
    int frame = 1, columns = 6, cell = 160;
    double scale = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and steps over it. At the end of the line it gives an empty
        // string, which the numeric options read as 0.
        auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
        if (a == "-o") out = value();
        else if (a == "--sheet") sheet = true;
        else if (a == "--scale") scale = std::atof(value().c_str());
        else if (a == "--columns") columns = std::atoi(value().c_str());
        else if (a == "--cell") cell = std::atoi(value().c_str());
        else if (library.empty()) library = a;
        else if (symbol.empty()) symbol = a;
        else frame = std::atoi(a.c_str());
    }
    // A sheet needs no symbol; one given along with --sheet is ignored.
    if (library.empty() || out.empty() || (!sheet && symbol.empty())) return usage();
    // The scale test is written as a negation so that NaN fails it too. The smallest cell, 40,
    // still leaves 24 pixels inside the padding of the sheet.
    if (!(scale > 0 && scale <= 64) || frame < 1 || cell < 40 || cell > 2000) return usage();
    rt::StopSignal::install();
    try {
        auto lib = loadLibrary(library);
        return sheet ? drawSheet(*lib, columns, cell, out) : drawOne(*lib, symbol, frame, scale, out);
    } catch (const rt::ArtError& e) {
        std::fprintf(stderr, "artview: %s\n", e.what());
        return 1;
    }
}
