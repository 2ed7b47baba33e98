#pragma once
// Lays formatted text out with pango and answers geometry questions about it. Works without any
// window: pango measures through its cairo font map. Coordinates are the layout's own pixels
// (top-left of the first line at 0,0); indices are code point positions of the text.
// Hinting of metrics is off, so the layout is the same at every drawing scale.
//
// Each paragraph (text between line breaks) is its own pango layout, stacked downwards: pango
// slows down sharply on one big layout of many paragraphs (a whole level document), and a
// rebuild after an edit lays out again only the paragraphs that changed.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/display/TextFormat.h"
#include "runtime/geom/Rectangle.h"
#include "runtime/text/FormattedText.h"

typedef struct _cairo cairo_t;

namespace rt {

class TextLayout {
public:
    struct Line {
        std::size_t begin = 0, end = 0;  // characters of the line, its break included
        double top = 0, height = 0, baseline = 0;
        double left = 0, width = 0;  // logical extent, alignment included
    };

    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // wrapWidth < 0: no wrapping. Alignment and leading come from the first character (`base` for an
    // empty text), which also gives the font of the empty line. Without wrapping the lines are
    // aligned against the widest one.
    void build(const FormattedText& text, const TextFormat& base, double wrapWidth);

    // Logical size of the text; 0 by 0 for an empty text.
    double width() const { return width_; }
    double height() const { return height_; }
    const std::vector<Line>& lines() const { return lines_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    int lineOf(std::size_t index) const;

    // Number of paragraphs laid out by the last build (the rest were kept from the build before).
    int lastBuildWork() const;

    // The caret position nearest to a point (points outside are pulled in).
    std::size_t caretIndexAt(double x, double y) const;
    // The character drawn at a point, if any.
    std::optional<std::size_t> charAt(double x, double y) const;
    // The caret rectangle (zero width) before character `index`.
    Rectangle caretRect(std::size_t index) const;
    // Rectangles covering the characters of [begin, end), one or more per line, for the lines that
    // meet the band [top, bottom).
    std::vector<Rectangle> rangeRects(std::size_t begin, std::size_t end, double top = -1e300, double bottom = 1e300) const;

    // Draws the lines that meet the band [top, bottom) at the current point of cr in their colours.
    void paint(cairo_t* cr, double top, double bottom) const;

private:
    struct Para;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<Line> lines_;
    double width_ = 0, height_ = 0;
};

}  // namespace rt
