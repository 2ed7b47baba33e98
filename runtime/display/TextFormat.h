#pragma once
// The look of a stretch of text. Every member is optional: a format applied to text changes only
// the members it sets, so TextFormat{.color = 0x0000FF} recolours a range and keeps its font.
// A field's default format is always complete (see standard()).
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

struct TextFormat {
    enum class Align { Left, Center, Right };

    std::optional<std::string> font;       // family name
    std::optional<double> size;            // pixels
    std::optional<std::uint32_t> color;    // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<Align> align;            // a paragraph setting: the field uses its first character's
    std::optional<double> leading;         // extra pixels between lines (also taken from the first character)
    std::optional<double> letterSpacing;   // extra pixels between letters
    std::optional<std::string> url;        // link target; empty means no link

    // The font every field starts with.
    static TextFormat standard() {
        TextFormat f;
        f.font = "DejaVu Sans";
        f.size = 12;
        f.color = 0x000000;
        f.bold = false;
        f.italic = false;
        f.underline = false;
        f.align = Align::Left;
        f.leading = 0;
        f.letterSpacing = 0;
        f.url = "";
        return f;
    }

    // Takes over every member that `o` sets.
    TextFormat& merge(const TextFormat& o) {
        if (o.font) font = o.font;
        if (o.size) size = o.size;
        if (o.color) color = o.color;
        if (o.bold) bold = o.bold;
        if (o.italic) italic = o.italic;
        if (o.underline) underline = o.underline;
        if (o.align) align = o.align;
        if (o.leading) leading = o.leading;
        if (o.letterSpacing) letterSpacing = o.letterSpacing;
        if (o.url) url = o.url;
        return *this;
    }
    TextFormat merged(const TextFormat& o) const {
        TextFormat r = *this;
        return r.merge(o);
    }

    // Keeps only the members on which both formats agree (the format shared by a whole range).
    TextFormat& intersect(const TextFormat& o) {
        if (font != o.font) font.reset();
        if (size != o.size) size.reset();
        if (color != o.color) color.reset();
        if (bold != o.bold) bold.reset();
        if (italic != o.italic) italic.reset();
        if (underline != o.underline) underline.reset();
        if (align != o.align) align.reset();
        if (leading != o.leading) leading.reset();
        if (letterSpacing != o.letterSpacing) letterSpacing.reset();
        if (url != o.url) url.reset();
        return *this;
    }

    bool isLink() const { return url && !url->empty(); }

    bool operator==(const TextFormat&) const = default;
};

}  // namespace rt
