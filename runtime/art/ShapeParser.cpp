/*
 * Turns the children of a shape element into GraphicsPath entries, one for each primitive and in
 * document order. For each child the paint is worked out first, looking at the child, then at the
 * shape, then at a built-in default; after that its attributes are checked and its geometry is
 * appended as path commands. Circles, ellipses and rounded corners become cubic curves, so what
 * comes out holds only path commands and no primitive types. Errors are wrapped with a description
 * of the child they came from.
 */
#include "runtime/art/ShapeParser.h"

#include <cmath>
#include <cstring>
#include <string>

#include "runtime/art/ArtError.h"
#include "runtime/art/ArtXml.h"
#include "runtime/art/PaintParser.h"
#include "runtime/art/SvgPath.h"

namespace rt {
namespace {

using Op = PathCommand::Op;
constexpr double kKappa = 0.5522847498307936;  // cubic control distance of a quarter circle

// Looks in the primitive first, then in the enclosing shape. Presence decides, not content: an
// attribute with an empty value on the primitive still hides the one on the shape. The pointer
// returned may point into the XML document, so it must not outlive it.
const char* paintAttr(const pugi::xml_node& own, const pugi::xml_node& shape, const char* name, const char* fallback) {
    auto a = own.attribute(name);
    if (!a.empty()) return a.value();
    a = shape.attribute(name);
    if (!a.empty()) return a.value();
    return fallback;
}

// Follows the same order as paintAttr; the fallback is used when neither element has the
// attribute.
double paintNumber(const pugi::xml_node& own, const pugi::xml_node& shape, const char* name, double fallback) {
    if (ArtXml::has(own, name)) return ArtXml::number(own, name, fallback);
    return ArtXml::number(shape, name, fallback);
}

// Builds fill and line style and leaves the commands to the caller.
GraphicsPath paint(const pugi::xml_node& own, const pugi::xml_node& shape) {
    GraphicsPath p;
    p.fill = PaintParser::fill(paintAttr(own, shape, "fill", "#000000"), paintNumber(own, shape, "fill-alpha", 1));
    std::string rule = paintAttr(own, shape, "fill-rule", "nonzero");
    if (rule != "nonzero" && rule != "evenodd") throw ArtError("fill-rule is nonzero or evenodd, not '" + rule + "'");
    p.evenOdd = rule == "evenodd";
    std::string stroke = paintAttr(own, shape, "stroke", "none");
    // With no stroke, the line style keeps its defaults and the other stroke attributes are not
    // read.
    if (stroke != "none") {
        p.line.enabled = true;
        p.line.color = PaintParser::color(stroke);
        p.line.thickness = paintNumber(own, shape, "stroke-width", 1);
        if (p.line.thickness < 0) throw ArtError("stroke-width must not be negative");
        p.line.alpha = paintNumber(own, shape, "stroke-alpha", 1);
        std::string cap = paintAttr(own, shape, "stroke-linecap", "round");
        if (cap == "round") p.line.caps = LineStyle::Caps::Round;
        else if (cap == "butt") p.line.caps = LineStyle::Caps::Butt;
        else if (cap == "square") p.line.caps = LineStyle::Caps::Square;
        else throw ArtError("stroke-linecap is round, butt or square, not '" + cap + "'");
        std::string join = paintAttr(own, shape, "stroke-linejoin", "round");
        if (join == "round") p.line.joints = LineStyle::Joints::Round;
        else if (join == "miter") p.line.joints = LineStyle::Joints::Miter;
        else if (join == "bevel") p.line.joints = LineStyle::Joints::Bevel;
        else throw ArtError("stroke-linejoin is round, miter or bevel, not '" + join + "'");
    }
    return p;
}

// Starts at the rightmost point and draws four quarter curves through the points at cy + ry, cx -
// rx and cy - ry, back to the start. With a centre of 0, 0 and both radii 10, the first curve has
// its control points at (10, 5.52) and (5.52, 10). The direction of travel matches rect, which
// matters when windings are compared under the nonzero rule.
void ellipse(std::vector<PathCommand>& c, double cx, double cy, double rx, double ry) {
    double kx = rx * kKappa, ky = ry * kKappa;
    c.push_back({Op::MoveTo, cx + rx, cy});
    c.push_back({Op::CubicTo, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry});
    c.push_back({Op::CubicTo, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy});
    c.push_back({Op::CubicTo, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry});
    c.push_back({Op::CubicTo, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy});
    c.push_back({Op::Close});
}

void rect(std::vector<PathCommand>& c, double x, double y, double w, double h, double r) {
    // A radius may take up at most half the shorter side, or opposite corners would overlap. For a
    // 10 by 4 rectangle, r = 3 becomes 2 and the short sides turn into half circles.
    r = std::fmin(r, std::fmin(w, h) / 2);
    if (r <= 0) {
        c.push_back({Op::MoveTo, x, y});
        c.push_back({Op::LineTo, x + w, y});
        c.push_back({Op::LineTo, x + w, y + h});
        c.push_back({Op::LineTo, x, y + h});
        c.push_back({Op::Close});
        return;
    }
    // Distance from the corner to each control point, not from where the curve starts: r = 10
    // gives about 4.48, leaving the usual 5.52 from the start of the curve.
    double k = r * (1 - kKappa);
    double R = x + w, B = y + h;
    c.push_back({Op::MoveTo, x + r, y});
    c.push_back({Op::LineTo, R - r, y});
    c.push_back({Op::CubicTo, R - k, y, R, y + k, R, y + r});
    c.push_back({Op::LineTo, R, B - r});
    c.push_back({Op::CubicTo, R, B - k, R - k, B, R - r, B});
    c.push_back({Op::LineTo, x + r, B});
    c.push_back({Op::CubicTo, x + k, B, x, B - k, x, B - r});
    c.push_back({Op::LineTo, x, y + r});
    c.push_back({Op::CubicTo, x, y + k, x + k, y, x + r, y});
    c.push_back({Op::Close});
}

// Commas are treated as white space, so "0,0 10,0 5,8" and "0 0 10 0 5 8" give the same three
// points. The first becomes a MoveTo and the others LineTo; close adds the final edge for a
// polygon.
void points(std::vector<PathCommand>& c, const std::string& text, bool close) {
    std::string s = text;
    for (char& ch : s)
        if (ch == ',') ch = ' ';
    std::vector<double> v;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        // Trailing white space leaves nothing to read, and an empty word would otherwise be
        // reported as a bad number.
        if (i >= s.size()) break;
        std::size_t j = i;
        while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        auto n = ArtXml::parseNumber(s.substr(i, j - i));
        if (!n) throw ArtError("points: '" + s.substr(i, j - i) + "' is not a number");
        v.push_back(*n);
        i = j;
    }
    if (v.size() % 2 != 0) throw ArtError("points: an odd count of numbers");
    // Fewer than four numbers cannot make even one line; this also refuses an empty list.
    if (v.size() < 4) throw ArtError("points: at least two points are needed");
    for (std::size_t k = 0; k < v.size(); k += 2) c.push_back({k == 0 ? Op::MoveTo : Op::LineTo, v[k], v[k + 1]});
    if (close) c.push_back({Op::Close});
}

// Paint attributes are allowed on every primitive, besides its own geometry.
void check(const pugi::xml_node& n, std::initializer_list<const char*> geometry) {
    // These are the names paint looks up; a paint attribute added there must be listed here too,
    // or check will refuse it on a primitive.
    static const char* paintNames[] = {"fill", "fill-alpha", "fill-rule", "stroke", "stroke-width", "stroke-alpha",
                                       "stroke-linecap", "stroke-linejoin"};
    for (auto a : n.attributes()) {
        bool ok = false;
        for (const char* name : paintNames) ok = ok || std::strcmp(name, a.name()) == 0;
        for (const char* name : geometry) ok = ok || std::strcmp(name, a.name()) == 0;
        if (!ok) throw ArtError(ArtXml::describe(n) + ": unknown attribute '" + a.name() + "'");
    }
}

}  // namespace

// A shape without child elements gives a valid result with no paths.
std::shared_ptr<const GraphicsData> ShapeParser::parse(const pugi::xml_node& shape) {
    auto data = std::make_shared<GraphicsData>();
    for (auto n : shape.children()) {
        if (n.type() != pugi::node_element) continue;
        std::string kind = n.name();
        GraphicsPath p;
        try {
            // Must come before the geometry, because it assigns the whole of p and would discard
            // commands already appended.
            p = paint(n, shape);
            if (kind == "path") {
                check(n, {"d"});
                p.commands = SvgPath::parse(ArtXml::required(n, "d"));
            } else if (kind == "rect") {
                check(n, {"x", "y", "w", "h", "r"});
                double w = ArtXml::number(n, "w", 0), h = ArtXml::number(n, "h", 0);
                // Zero is accepted here, so a rectangle without w or h is an empty one, whereas
                // the round primitives below need radii above 0 and so refuse a missing one.
                if (w < 0 || h < 0) throw ArtError("w and h must not be negative");
                rect(p.commands, ArtXml::number(n, "x", 0), ArtXml::number(n, "y", 0), w, h, ArtXml::number(n, "r", 0));
            } else if (kind == "circle") {
                check(n, {"cx", "cy", "r"});
                double r = ArtXml::number(n, "r", 0);
                if (r <= 0) throw ArtError("r must be above 0");
                ellipse(p.commands, ArtXml::number(n, "cx", 0), ArtXml::number(n, "cy", 0), r, r);
            } else if (kind == "ellipse") {
                check(n, {"cx", "cy", "rx", "ry"});
                double rx = ArtXml::number(n, "rx", 0), ry = ArtXml::number(n, "ry", 0);
                if (rx <= 0 || ry <= 0) throw ArtError("rx and ry must be above 0");
                ellipse(p.commands, ArtXml::number(n, "cx", 0), ArtXml::number(n, "cy", 0), rx, ry);
            } else if (kind == "polygon" || kind == "polyline") {
                check(n, {"points"});
                points(p.commands, ArtXml::required(n, "points"), kind == "polygon");
            } else {
                throw ArtError("unknown shape element");
            }
        } catch (const ArtError& e) {
            throw e.within(ArtXml::describe(n));
        }
        data->paths.push_back(std::move(p));
    }
    return data;
}

}  // namespace rt
