/*
 * Lays out formatted text with pango and finds where its characters, carets and selections lie.
 * build() splits the text at line breaks, reuses paragraphs that match the previous build, lays
 * out the others, and stacks them all into one list of lines. Queries run the other way: a point
 * or index leads to a line and its paragraph, is translated into the paragraph's own bytes or
 * pango units, and the answer is moved back into text indices and pixels. The line list and the
 * tables of paragraph tops, starts and line references are refilled together and must stay in
 * step.
 */
#include "runtime/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

#include "runtime/text/Utf8.h"

namespace rt {

namespace {

constexpr double kMinSize = 1, kMaxSize = 500;

// One pango context for every field: the cairo font map, metrics unhinted.
PangoContext* sharedContext() {
    // Created on first use and kept for the rest of the program. Each paragraph's layout is made
    // from it, so the options set here hold for them all.
    static PangoContext* ctx = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* c = pango_font_map_create_context(map);
        cairo_font_options_t* opts = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, opts);
        // The context keeps its own copy of the options, so this one can go.
        cairo_font_options_destroy(opts);
        // At 72 dots per inch a point is as large as a pixel.
        pango_cairo_context_set_resolution(c, 72);
        return c;
    }();
    return ctx;
}

// Rounds to the nearest pango unit, 1024 to the pixel, with the half taken away from zero because
// the cast truncates towards it. 10.3 gives 10547 and -10.3 gives -10547; adding 0.5 to both would
// turn the second into -10546.
int units(double px) { return static_cast<int>(px * PANGO_SCALE + (px >= 0 ? 0.5 : -0.5)); }
double pixels(int u) { return static_cast<double>(u) / PANGO_SCALE; }
// Clamped here as well, since a format need not have come through the HTML parser.
double fontSize(const TextFormat& f) { return std::clamp(f.size.value_or(12), kMinSize, kMaxSize); }

// Limits the attribute to the bytes [start, end). The list takes ownership, so the caller must not
// free the attribute.
void addAttr(PangoAttrList* list, PangoAttribute* a, unsigned start, unsigned end) {
    a->start_index = start;
    a->end_index = end;
    pango_attr_list_insert(list, a);
}

// The caller owns the returned description and has to free it.
PangoFontDescription* describe(const TextFormat& f) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, f.font.value_or("DejaVu Sans").c_str());
    pango_font_description_set_absolute_size(d, units(fontSize(f)));
    pango_font_description_set_weight(d, f.bold.value_or(false) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, f.italic.value_or(false) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// What every paragraph shares; a change lays everything out again.
struct Settings {
    double wrapWidth = -1;
    TextFormat::Align align = TextFormat::Align::Left;
    double spacing = 0;
    // Compared exactly: a difference in one field makes build() drop every kept paragraph.
    bool operator==(const Settings&) const = default;
};

}  // namespace

// One paragraph and its pango layout. build() fills in chars, runs and font; after that either
// layOut() does the work or the finished paragraph of the previous build takes this one's place.
struct TextLayout::Para {
    std::u32string chars;                  // without the closing line break
    std::vector<FormattedText::Run> runs;  // relative to the paragraph
    TextFormat font;                       // gives an empty paragraph its height
    PangoLayout* layout = nullptr;
    std::vector<std::size_t> byteOf;       // byte offset of each character, plus the end

    struct PLine {
        // Borrowed from the layout, so it is valid only while the layout lives and is not changed.
        PangoLayoutLine* ref;
        std::size_t begin, end;  // paragraph-relative characters
        double top, height, baseline, left, width;
    };
    std::vector<PLine> lines;
    double width = 0, height = 0;

    Para() = default;
    // A copy would hold the same layout pointer and release it a second time.
    Para(const Para&) = delete;
    Para& operator=(const Para&) = delete;
    ~Para() {
        if (layout) g_object_unref(layout);
    }

    // Compares what goes into a layout, not its result. The font matters for an empty paragraph,
    // which has no runs to tell it from another. Settings are not looked at here; build() has
    // compared them before.
    bool sameContent(const Para& o) const {
        if (chars != o.chars || !(font == o.font) || runs.size() != o.runs.size()) return false;
        for (std::size_t i = 0; i < runs.size(); ++i)
            if (runs[i].length != o.runs[i].length || !(runs[i].format == o.runs[i].format)) return false;
        return true;
    }

    // Finds the last character that starts at or before the byte. For "aéb" byteOf is 0, 1, 3, 4,
    // so byte 2, inside the é, gives character 1. Negative bytes count as 0, and bytes past the
    // end give the end position.
    std::size_t charOf(int byte) const {
        auto it = std::upper_bound(byteOf.begin(), byteOf.end(), static_cast<std::size_t>(std::max(byte, 0)));
        return static_cast<std::size_t>(it - byteOf.begin()) - 1;
    }
    int byteAt(std::size_t i) const { return static_cast<int>(byteOf[std::min(i, chars.size())]); }

    // Must run only while layout is null, because the pointer is overwritten without a release.
    // Offsets are taken from the UTF-8 text as it is written, so byteOf fits what pango sees,
    // replacement marks included.
    void layOut(const Settings& s) {
        std::size_t n = chars.size();
        byteOf.assign(n + 1, 0);
        std::string utf8;
        utf8.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            byteOf[i] = utf8.size();
            // pango stops at a NUL; show it as a replacement mark so offsets stay aligned.
            Utf8::append(utf8, chars[i] == 0 ? char32_t(0xFFFD) : chars[i]);
        }
        // The extra entry lets a run or line that ends with the paragraph look up its end like any
        // other position.
        byteOf[n] = utf8.size();

        layout = pango_layout_new(sharedContext());
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
        // An empty paragraph has no runs and so no attributes; this description alone gives it a
        // height.
        PangoFontDescription* desc = describe(font);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);

        PangoAttrList* attrs = pango_attr_list_new();
        std::size_t pos = 0;
        for (auto& run : runs) {
            unsigned b = static_cast<unsigned>(byteOf[pos]);
            unsigned e = static_cast<unsigned>(byteOf[pos + run.length]);
            const TextFormat& f = run.format;
            std::uint32_t c = f.color.value_or(0);
            addAttr(attrs, pango_attr_family_new(f.font.value_or("DejaVu Sans").c_str()), b, e);
            addAttr(attrs, pango_attr_size_new_absolute(units(fontSize(f))), b, e);
            // Pango colours have 16 bits per channel, and multiplying by 257 maps 0xFF to 0xFFFF
            // exactly.
            addAttr(attrs, pango_attr_foreground_new(((c >> 16) & 0xFF) * 257, ((c >> 8) & 0xFF) * 257, (c & 0xFF) * 257), b, e);
            if (f.bold.value_or(false)) addAttr(attrs, pango_attr_weight_new(PANGO_WEIGHT_BOLD), b, e);
            if (f.italic.value_or(false)) addAttr(attrs, pango_attr_style_new(PANGO_STYLE_ITALIC), b, e);
            if (f.underline.value_or(false)) addAttr(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), b, e);
            if (double ls = f.letterSpacing.value_or(0); ls != 0) addAttr(attrs, pango_attr_letter_spacing_new(units(ls)), b, e);
            pos += run.length;
        }
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);

        pango_layout_set_spacing(layout, units(s.spacing));
        if (s.wrapWidth >= 0) {
            // Wrapped lines are aligned by pango within the wrap width; unwrapped ones by TextLayout.
            switch (s.align) {
                case TextFormat::Align::Left: pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT); break;
                case TextFormat::Align::Center: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
                case TextFormat::Align::Right: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
            }
            // Kept at one unit or more, so that a wrap width of 0 still wraps.
            pango_layout_set_width(layout, std::max(1, units(s.wrapWidth)));
            // Breaks between words, and inside a word only where it does not fit on a line by
            // itself.
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        }

        lines.clear();
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        do {
            // Pango gives even an empty layout one line, so each paragraph adds at least one to
            // the list. Its byte positions are turned into characters here.
            PangoLayoutLine* pl = pango_layout_iter_get_line_readonly(it);
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            lines.push_back({pl, charOf(pl->start_index), charOf(pl->start_index + pl->length), pixels(logical.y),
                             pixels(logical.height), pixels(pango_layout_iter_get_baseline(it)), pixels(logical.x),
                             pixels(logical.width)});
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);

        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        width = n ? pixels(logical.width) : 0;
        height = pixels(logical.height);
    }
};

struct TextLayout::Impl {
    Settings settings;
    bool built = false;
    std::vector<std::unique_ptr<Para>> paras;
    std::vector<double> paraTop;
    std::vector<std::size_t> paraStart;  // text index of each paragraph's first character
    struct LineRef {
        std::size_t para, pline;
        double shift;  // added to pango's x: the alignment of unwrapped lines
    };
    std::vector<LineRef> lineRefs;  // parallel to lines_
    std::size_t length = 0;
    int lastWork = 0;

    const Para& paraOf(std::size_t line) const { return *paras[lineRefs[line].para]; }
    // Turns a text index into one relative to the paragraph of the line; an index before the
    // paragraph counts as its start.
    std::size_t localIndex(std::size_t line, std::size_t index) const {
        std::size_t start = paraStart[lineRefs[line].para];
        return index < start ? 0 : index - start;
    }
    // The paragraph at a layout y (clamped to the first and last).
    std::size_t paraAt(double y) const {
        // paraTop rises from paragraph to paragraph, so the one wanted is the last whose top is
        // not below y. The spacing under a paragraph therefore belongs to it.
        auto it = std::upper_bound(paraTop.begin(), paraTop.end(), y);
        return it == paraTop.begin() ? 0 : static_cast<std::size_t>(it - paraTop.begin()) - 1;
    }
};

TextLayout::TextLayout() : impl_(std::make_unique<Impl>()) {}
TextLayout::~TextLayout() = default;

int TextLayout::lastBuildWork() const { return impl_->lastWork; }

void TextLayout::build(const FormattedText& text, const TextFormat& base, double wrapWidth) {
    Impl& m = *impl_;
    const std::u32string& chars = text.chars();
    const TextFormat& first = text.empty() ? base : text.formatAt(0);
    Settings s{wrapWidth, first.align.value_or(TextFormat::Align::Left), std::max(0.0, first.leading.value_or(0))};
    std::vector<std::unique_ptr<Para>> old = std::move(m.paras);
    // Layouts made with other settings cannot be reused, even where the text is the same.
    if (!m.built || !(s == m.settings)) old.clear();
    m.settings = s;
    m.built = true;
    m.length = chars.size();

    // Split into paragraphs, walking the runs alongside.
    const auto& runs = text.runs();
    std::size_t ri = 0, used = 0;  // current run and characters of it already consumed
    auto formatHere = [&]() -> const TextFormat& { return runs[ri].format; };
    // Moves the run cursor by n characters, crossing into later runs as needed. With runs of 4 and
    // 2 over "ab\ncde", the first paragraph takes 2 and the break 1, so the second gets the last
    // character of run 0 and then both of run 1.
    auto advance = [&](std::size_t n) {
        while (n > 0 && ri < runs.size()) {
            std::size_t take = std::min(n, runs[ri].length - used);
            used += take;
            n -= take;
            if (used == runs[ri].length) { ++ri; used = 0; }
        }
    };
    std::vector<std::unique_ptr<Para>> fresh;
    const TextFormat* previousBreak = nullptr;
    std::size_t start = 0;
    // Goes round once even for an empty text, and a text that ends in a break gets an empty last
    // paragraph.
    while (true) {
        std::size_t end = chars.find(U'\n', start);
        if (end == std::u32string::npos) end = chars.size();
        auto p = std::make_unique<Para>();
        p->chars = chars.substr(start, end - start);
        std::size_t pos = start;
        while (pos < end) {
            std::size_t take = std::min(end - pos, runs[ri].length - used);
            // Neighbours of equal format are joined, so that sameContent() does not depend on how
            // the text was cut into runs.
            if (!p->runs.empty() && p->runs.back().format == formatHere())
                p->runs.back().length += take;
            else
                p->runs.push_back({take, formatHere()});
            advance(take);
            pos += take;
        }
        if (!p->chars.empty()) p->font = p->runs.front().format;
        else if (end < chars.size()) p->font = formatHere();  // the break that closes it
        else if (previousBreak) p->font = *previousBreak;
        else p->font = base;
        fresh.push_back(std::move(p));
        if (end >= chars.size()) break;
        // Has to be read before advance(1), while the cursor still stands on the break. The
        // pointer leads into the runs of text, which do not change during the build.
        previousBreak = &formatHere();
        advance(1);
        start = end + 1;
    }

    // Keep the unchanged paragraphs at both ends; lay out the ones between.
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < fresh.size() && old[prefix]->sameContent(*fresh[prefix])) {
        fresh[prefix] = std::move(old[prefix]);
        ++prefix;
    }
    std::size_t suffix = 0;
    // The bounds leave out what the prefix took, because those entries of old are null by now.
    // With ten paragraphs and an edit in the fifth, the prefix is 4, the suffix 5, and one is laid
    // out.
    while (suffix < old.size() - prefix && suffix < fresh.size() - prefix &&
           old[old.size() - 1 - suffix]->sameContent(*fresh[fresh.size() - 1 - suffix])) {
        fresh[fresh.size() - 1 - suffix] = std::move(old[old.size() - 1 - suffix]);
        ++suffix;
    }
    m.lastWork = 0;
    for (auto& p : fresh)
        if (!p->layout) {
            p->layOut(s);
            ++m.lastWork;
        }
    m.paras = std::move(fresh);

    // Stack the paragraphs and list their lines.
    m.paraTop.clear();
    m.paraStart.clear();
    m.lineRefs.clear();
    lines_.clear();
    width_ = 0;
    for (auto& p : m.paras) width_ = std::max(width_, p->width);
    // The share of the free width that goes to the left of an unwrapped line. If the widest line
    // has 100 pixels, one of 60 moves by 20 when centred and by 40 when right-aligned. Wrapped
    // text takes 0, as pango has already aligned it.
    double factor = s.wrapWidth >= 0 ? 0 : s.align == TextFormat::Align::Center ? 0.5 : s.align == TextFormat::Align::Right ? 1 : 0;
    double top = 0;
    std::size_t index = 0;
    for (std::size_t pi = 0; pi < m.paras.size(); ++pi) {
        const Para& p = *m.paras[pi];
        m.paraTop.push_back(top);
        m.paraStart.push_back(index);
        for (std::size_t li = 0; li < p.lines.size(); ++li) {
            const auto& pl = p.lines[li];
            double shift = (width_ - pl.width) * factor;
            lines_.push_back({index + pl.begin, index + pl.end, top + pl.top, pl.height, top + pl.baseline, pl.left + shift, pl.width});
            m.lineRefs.push_back({pi, li, shift});
        }
        top += p.height + s.spacing;
        // The extra 1 steps over the line break, which is in no paragraph's chars.
        index += p.chars.size() + 1;
    }
    // Takes off the spacing added after the last paragraph: two of height 14 with spacing 2 have
    // tops 0 and 16 and a total of 30.
    height_ = text.empty() ? 0 : top - s.spacing;
    if (text.empty()) width_ = 0;
}

// Finds the last line that begins at or before the index. The position of a line break stays on
// the line it ends, while an index where a line wraps belongs to the lower line.
int TextLayout::lineOf(std::size_t index) const {
    auto it = std::upper_bound(lines_.begin(), lines_.end(), index, [](std::size_t i, const Line& l) { return i < l.begin; });
    return it == lines_.begin() ? 0 : static_cast<int>(it - lines_.begin()) - 1;
}

std::size_t TextLayout::caretIndexAt(double x, double y) const {
    const Impl& m = *impl_;
    if (m.length == 0 || lines_.empty()) return 0;
    // Above or below the text: the nearest line, at the same x.
    y = std::clamp(y, 0.0, lines_.back().top + lines_.back().height - 0.01);
    std::size_t pi = m.paraAt(y);
    const Para& p = *m.paras[pi];
    // A point in the spacing below a paragraph is pulled up into its last line.
    double ly = std::clamp(y - m.paraTop[pi], 0.0, std::max(0.0, p.height - 0.01));
    std::size_t pline = 0;
    for (std::size_t i = 0; i < p.lines.size(); ++i)
        if (p.lines[i].top <= ly) pline = i;
    double shift = m.lineRefs[lineOf(m.paraStart[pi] + p.lines[pline].begin)].shift;
    int idx = 0, trailing = 0;
    pango_layout_xy_to_index(p.layout, units(x - shift), units(ly), &idx, &trailing);
    // Pango returns the byte of the character hit and, for its far half, how many characters to
    // step over. A hit on the far half of local character 2 gives caret position 3. The return
    // value is not needed, as a point outside still yields the nearest position.
    std::size_t local = std::min(p.charOf(idx) + static_cast<std::size_t>(trailing), p.chars.size());
    return m.paraStart[pi] + local;
}

std::optional<std::size_t> TextLayout::charAt(double x, double y) const {
    const Impl& m = *impl_;
    if (m.length == 0 || y < 0 || y >= height_) return std::nullopt;
    std::size_t pi = m.paraAt(y);
    const Para& p = *m.paras[pi];
    double ly = y - m.paraTop[pi];
    if (ly >= p.height || p.chars.empty()) return std::nullopt;  // between paragraphs
    std::size_t pline = 0;
    for (std::size_t i = 0; i < p.lines.size(); ++i)
        if (p.lines[i].top <= ly) pline = i;
    double shift = m.lineRefs[lineOf(m.paraStart[pi] + p.lines[pline].begin)].shift;
    int idx = 0, trailing = 0;
    // Unlike in caretIndexAt, a point beside the line is a miss, and the half of the character
    // that was hit does not matter.
    if (!pango_layout_xy_to_index(p.layout, units(x - shift), units(ly), &idx, &trailing)) return std::nullopt;
    std::size_t local = p.charOf(idx);
    if (local >= p.chars.size()) return std::nullopt;
    return m.paraStart[pi] + local;
}

Rectangle TextLayout::caretRect(std::size_t index) const {
    const Impl& m = *impl_;
    if (lines_.empty()) return {};
    std::size_t line = static_cast<std::size_t>(lineOf(index));
    const Para& p = m.paraOf(line);
    PangoRectangle strong;
    // Pango answers relative to the paragraph, so the line's shift and the paragraph's top are
    // added. An index past the end is clamped by byteAt().
    pango_layout_get_cursor_pos(p.layout, p.byteAt(m.localIndex(line, index)), &strong, nullptr);
    return {pixels(strong.x) + m.lineRefs[line].shift, m.paraTop[m.lineRefs[line].para] + pixels(strong.y), 0, pixels(strong.height)};
}

std::vector<Rectangle> TextLayout::rangeRects(std::size_t begin, std::size_t end, double top, double bottom) const {
    const Impl& m = *impl_;
    std::vector<Rectangle> out;
    end = std::min(end, m.length);
    // Lines run downwards, so a binary search can skip those that end above the band.
    auto first = std::partition_point(lines_.begin(), lines_.end(), [&](const Line& l) { return l.top + l.height <= top; });
    for (std::size_t i = static_cast<std::size_t>(first - lines_.begin()); i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.top >= bottom || line.begin >= end) break;
        // A line that ends exactly at begin is kept, as its break may be the first thing selected.
        if (line.end < begin) continue;
        const Para& p = m.paraOf(i);
        const auto& ref = m.lineRefs[i];
        std::size_t s = std::max(begin, line.begin), e = std::min(end, line.end);
        if (s < e) {
            int* ranges = nullptr;
            int n = 0;
            // One range can fall into several pieces where text directions mix. The result holds n
            // pairs of left and right edges, and the caller frees it.
            pango_layout_line_get_x_ranges(p.lines[ref.pline].ref, p.byteAt(m.localIndex(i, s)), p.byteAt(m.localIndex(i, e)), &ranges, &n);
            for (int k = 0; k < n; ++k)
                out.push_back({pixels(ranges[2 * k]) + ref.shift, line.top, pixels(ranges[2 * k + 1] - ranges[2 * k]), line.height});
            g_free(ranges);
        }
        // A selected line break shows as a narrow block after the line, so empty lines show too.
        bool closesParagraph = ref.pline + 1 == p.lines.size() && ref.para + 1 < m.paras.size();
        // For "ab\ncd" and the range [2, 3), no character of the first line is covered, but its
        // break is, so only this block is added.
        if (closesParagraph && begin <= line.end && end > line.end) out.push_back({line.left + line.width, line.top, 4, line.height});
    }
    return out;
}

void TextLayout::paint(cairo_t* cr, double top, double bottom) const {
    const Impl& m = *impl_;
    auto first = std::partition_point(lines_.begin(), lines_.end(), [&](const Line& l) { return l.top + l.height <= top; });
    for (auto it = first; it != lines_.end() && it->top < bottom; ++it) {
        std::size_t i = static_cast<std::size_t>(it - lines_.begin());
        // Pango draws a single line from its left end on the baseline; left already contains the
        // alignment.
        cairo_move_to(cr, it->left, it->baseline);
        pango_cairo_show_layout_line(cr, m.paraOf(i).lines[m.lineRefs[i].pline].ref);
    }
}

}  // namespace rt
