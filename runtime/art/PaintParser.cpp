/*
 * Turns the text of paint attributes into colour numbers and FillStyle values. A fill is sorted by
 * its first character: a hash sign leads to the colour reader, and other text must have the form
 * of a gradient call. A gradient is cut at its commas, the first piece being the geometry and the
 * later ones the stops, and the small helpers above the public methods do that cutting on views
 * into the caller's text, copying only to parse numbers or build messages.
 */
#include "runtime/art/PaintParser.h"

#include <string>
#include <vector>

#include "runtime/art/ArtError.h"
#include "runtime/art/ArtXml.h"

namespace rt {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// Cuts at each sep and trims the pieces. Empty pieces are kept, so "a,,b" gives three and an empty
// text gives one; callers can rely on at least one piece.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // Runs one step past the last character so that the final piece, which has no separator after
    // it, is added too.
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            out.push_back(trim(s.substr(start, i - start)));
            start = i + 1;
        }
    return out;
}

// Drops the empty pieces from split, so a run of spaces separates two words just as a single space
// does.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    for (auto w : split(s, ' '))
        if (!w.empty()) out.push_back(w);
    return out;
}

// The what argument only leads the error message; fill passes the gradient's name.
std::vector<double> numbers(std::string_view s, std::string_view what) {
    std::vector<double> out;
    for (auto w : words(s)) {
        auto v = ArtXml::parseNumber(std::string(w));
        if (!v) throw ArtError(std::string(what) + ": '" + std::string(w) + "' is not a number");
        out.push_back(*v);
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Returns 0xRRGGBB with the top byte zero, which lets parseBitmap put an alpha there. In the short
// form each digit is shifted in twice: #f80 becomes 0xFF8800.
std::uint32_t PaintParser::color(std::string_view text) {
    std::string_view t = trim(text);
    auto bad = [&] { return ArtError("'" + std::string(text) + "' is not a colour (#rgb or #rrggbb)"); };
    // The length test comes first so that t[0] exists in the next test.
    if (t.size() != 4 && t.size() != 7) throw bad();
    if (t[0] != '#') throw bad();
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        int d = hexDigit(t[i]);
        if (d < 0) throw bad();
        v = (v << 4) | static_cast<std::uint32_t>(d);
        if (t.size() == 4) v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    return v;
}

FillStyle PaintParser::fill(std::string_view text, double alpha) {
    std::string_view t = trim(text);
    FillStyle f;
    // No paint is expressed by returning the FillStyle in its default state.
    if (t == "none" || t.empty()) return f;
    if (t[0] == '#') {
        f.kind = FillStyle::Kind::Solid;
        f.color = color(t);
        f.alpha = alpha;
        return f;
    }
    auto open = t.find('(');
    if (open == std::string_view::npos || t.back() != ')')
        throw ArtError("'" + std::string(text) + "' is not a fill (a colour, none, linear(...) or radial(...))");
    std::string_view kind = trim(t.substr(0, open));
    // Takes what lies between the first opening bracket and the final closing one. The last
    // character was checked to be the closing bracket, so it lies after open and the length cannot
    // go below zero: "linear()" gives 8 - 6 - 2 = 0.
    auto parts = split(t.substr(open + 1, t.size() - open - 2), ',');
    if (parts.size() < 3) throw ArtError(std::string(kind) + "(): a gradient needs its geometry and at least two stops");
    auto geo = numbers(parts[0], kind);
    if (kind == "linear") {
        if (geo.size() != 4) throw ArtError("linear(): the geometry is x0 y0 x1 y1");
        f.kind = FillStyle::Kind::Linear;
        f.x0 = geo[0], f.y0 = geo[1], f.x1 = geo[2], f.y1 = geo[3];
    } else if (kind == "radial") {
        if (geo.size() != 3 && geo.size() != 5) throw ArtError("radial(): the geometry is cx cy r, or cx cy r fx fy");
        if (geo[2] <= 0) throw ArtError("radial(): the radius must be above 0");
        f.kind = FillStyle::Kind::Radial;
        f.x0 = geo[0], f.y0 = geo[1], f.r = geo[2];
        // Without a focal point the focus falls on the centre, so "5 5 10" gives a focus of 5, 5.
        f.x1 = geo.size() == 5 ? geo[3] : geo[0];
        f.y1 = geo.size() == 5 ? geo[4] : geo[1];
    } else {
        throw ArtError("unknown fill '" + std::string(kind) + "'");
    }
    // Starts below the permitted range so that a first stop at 0 passes. Equal ratios are accepted
    // too, which allows a hard edge between two colours.
    double lastRatio = -1;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        auto w = words(parts[i]);
        if (w.size() < 2 || w.size() > 3) throw ArtError(std::string(kind) + "(): a stop is: colour ratio [alpha]");
        GradientStop s;
        s.color = color(w[0]);
        auto ratio = ArtXml::parseNumber(std::string(w[1]));
        if (!ratio || *ratio < 0 || *ratio > 1) throw ArtError(std::string(kind) + "(): a stop's ratio is a number from 0 to 1");
        if (*ratio < lastRatio) throw ArtError(std::string(kind) + "(): stops must be in order of their ratios");
        lastRatio = *ratio;
        s.ratio = *ratio;
        double a = 1;
        if (w.size() == 3) {
            auto v = ArtXml::parseNumber(std::string(w[2]));
            if (!v) throw ArtError(std::string(kind) + "(): a stop's alpha is a number");
            a = *v;
        }
        // The two opacities multiply: a stop at 0.5 within a fill at 0.5 ends at 0.25.
        s.alpha = a * alpha;
        f.stops.push_back(s);
    }
    return f;
}

}  // namespace rt
