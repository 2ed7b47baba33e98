/*
 * Inspects a parsed library and returns its problems as text lines. check() walks the library's
 * own symbols: names are checked for each, frames for clips, recipes for sounds, and the other
 * kinds are instantiated if the options ask for it. checkFrames() collects the marker positions of
 * a frame into polygons and has checkPolygon() judge them. The findings go through one Reporter,
 * which drops repeated lines.
 */
#include "runtime/art/ArtLint.h"

#include <cmath>
#include <map>
#include <set>

#include "runtime/art/ArtLibrary.h"
#include "runtime/art/SymbolDef.h"
#include "runtime/core/ClassRegistry.h"
#include "runtime/core/Trace.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/services/SoundSynth.h"

namespace rt {
namespace {

// Points closer than this are one point to the physics engine (its linear slop, in pixels).
constexpr double kWeldDistance = 0.15;

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "m<k>_<i>": k one digit 1..9, i a positive number without leading zeros. Returns false when the
// name is not shaped like a marker at all ("mm", "mark"); sets `malformed` for near misses ("m1_", "m0_2").
bool markerName(const std::string& n, int& k, int& i, bool& malformed) {
    malformed = false;
    if (n.size() < 2 || n[0] != 'm' || !isDigit(n[1])) return false;
    // The name now starts with m and a digit, so each early return below leaves malformed set;
    // only a full match clears it.
    malformed = true;
    if (n.size() < 4 || n[1] == '0' || n[2] != '_' || !isDigit(n[3]) || n[3] == '0') return false;
    for (std::size_t p = 3; p < n.size(); ++p)
        if (!isDigit(n[p])) return false;
    // Allows at most three index digits, which also keeps stoi in range: m1_999 is a marker,
    // m1_1000 is malformed.
    if (n.size() > 6) return false;
    k = n[1] - '0';
    i = std::stoi(n.substr(3));
    malformed = false;
    return true;
}

// Keeps messages in the order they were found, each distinct line once. Messages without a frame
// number, such as the contour marker one, would otherwise repeat for each frame examined. It
// writes into the caller's vector, which must outlive it.
struct Reporter {
    std::vector<std::string>& out;
    std::set<std::string> seen;
    void add(const std::string& symbol, const std::string& what) {
        std::string line = "symbol '" + symbol + "': " + what;
        if (seen.insert(line).second) out.push_back(line);
    }
};

// Empty instance names pass, since an instance need not be named; labels must always be well
// formed.
void checkNames(const SymbolDef& s, Reporter& r) {
    auto name = [&](const std::string& n, const std::string& where) {
        if (!n.empty() && !ArtLint::isInstanceName(n)) r.add(s.name, where + "instance name '" + n + "' is not an identifier");
    };
    for (const auto& layer : s.clip.layers)
        for (const auto& run : layer.runs) name(run.name, "");
    for (const auto& state : s.button.states)
        for (const auto& p : state) name(p.name, "button state: ");
    for (const auto& p : s.bitmap.content) name(p.name, "bitmap content: ");
    for (const auto& l : s.clip.labels)
        if (!ArtLint::isLabel(l.name)) r.add(s.name, "label '" + l.name + "' at frame " + std::to_string(l.frame) + " is not well formed");
}

// Each layer needs a slot for each of the totalFrames frames: frame f is read at index f - 1 and
// compared with f - 2. Frame 1 counts as changed from the start, so the comparison is never
// reached with a negative index.
void checkFrames(const SymbolDef& s, Reporter& r) {
    const ClipDef& c = s.clip;
    for (int f = 1; f <= c.totalFrames; ++f) {
        // Only frames where some layer changes can bring a new marker layout.
        bool changed = f == 1;
        for (const auto& layer : c.layers) {
            if (changed) break;
            const FrameSlot& a = layer.frames[static_cast<std::size_t>(f - 2)];
            const FrameSlot& b = layer.frames[static_cast<std::size_t>(f - 1)];
            changed = a.run != b.run || !(a.props == b.props);
        }
        if (!changed) continue;
        std::string at = " (frame " + std::to_string(f) + ")";
        std::map<std::string, int> names;
        std::map<int, std::map<int, Point>> polygons;
        for (const auto& layer : c.layers) {
            const FrameSlot& slot = layer.frames[static_cast<std::size_t>(f - 1)];
            if (slot.run < 0) continue;
            const InstanceRun& run = layer.runs[static_cast<std::size_t>(slot.run)];
            // Tested before the name is looked at, so unnamed contour markers are covered too.
            if (run.content.kind == Content::Kind::Symbol && run.content.symbol &&
                run.content.symbol->name.find("kontur") != std::string::npos && run.content.symbol->kind != SymbolDef::Kind::Clip)
                r.add(s.name, "contour marker '" + run.content.symbol->name + "' must be a clip");
            if (run.name.empty()) continue;
            // Fires at the second use only, so three instances with one name still give one
            // message for the frame.
            if (++names[run.name] == 2) r.add(s.name, "two instances are named '" + run.name + "'" + at);
            int k = 0, i = 0;
            bool malformed = false;
            // The marker's position is its vertex. If two layers use the same marker name, the
            // later layer's position replaces the earlier one.
            if (markerName(run.name, k, i, malformed)) polygons[k][i] = {slot.props.x, slot.props.y};
            else if (malformed) r.add(s.name, "'" + run.name + "' looks like a vertex marker but is not m<1-9>_<index>" + at);
        }
        for (const auto& [k, vertices] : polygons) {
            std::vector<Point> pts;
            int expect = 1;
            for (const auto& [i, p] : vertices) {
                // The map yields indices in rising order, so the first mismatch is the first gap.
                // With m1_1, m1_2 and m1_4, index 4 meets expect 3: m1_3 is reported missing, and
                // the two points before the gap go on to checkPolygon(), which reports them as too
                // few.
                if (i != expect) {
                    r.add(s.name, "polygon " + std::to_string(k) + " has no m" + std::to_string(k) + "_" + std::to_string(expect) +
                                      ", so its later markers are ignored" + at);
                    break;
                }
                pts.push_back(p);
                ++expect;
            }
            std::string problem = ArtLint::checkPolygon(pts);
            if (!problem.empty()) r.add(s.name, "polygon " + std::to_string(k) + ": " + problem + at);
        }
    }
}

}  // namespace

bool ArtLint::isInstanceName(const std::string& n) {
    if (n.empty() || !(isAsciiLetter(n[0]) || n[0] == '_')) return false;
    for (char c : n)
        if (!(isAsciiLetter(c) || isDigit(c) || c == '_')) return false;
    return true;
}

bool ArtLint::isLabel(const std::string& l) {
    if (l.empty()) return false;
    auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    if (blank(static_cast<unsigned char>(l.front())) || blank(static_cast<unsigned char>(l.back()))) return false;
    // Read as unsigned char, bytes from 0x80 up pass, so UTF-8 labels are accepted; a signed char
    // would make them negative and thus below 0x20.
    for (unsigned char c : l)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// Returns the first fault found. The order of the tests matters: the convexity test reads the sign
// of each turn and is only meaningful once the points are known to run clockwise.
std::string ArtLint::checkPolygon(const std::vector<Point>& p) {
    std::size_t n = p.size();
    if (n < 3 || n > 8) return std::to_string(n) + " points (3 to 8 are needed)";
    // Compares neighbours only, with the modulo closing the ring: for four points, i = 3 compares
    // points 4 and 1. Messages count points from 1.
    for (std::size_t i = 0; i < n; ++i)
        if (Point::distance(p[i], p[(i + 1) % n]) < kWeldDistance) return "points " + std::to_string(i + 1) + " and " + std::to_string((i + 1) % n + 1) + " coincide";
    double area = 0;
    // The sum is twice the signed area. The square (0,0), (10,0), (10,10), (0,10) gives 0 + 100 +
    // 100 + 0 = 200, which is positive and so clockwise.
    for (std::size_t i = 0; i < n; ++i) area += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    if (std::fabs(area) < 1e-9) return "the points lie on one line";
    // With y down, a positive shoelace sum runs clockwise on the screen.
    if (area < 0) return "the points run anticlockwise on the screen (they must run clockwise)";
    for (std::size_t i = 0; i < n; ++i) {
        Point a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        // The sign of the cross product tells which way the outline turns at b. For (0,0), (10,0),
        // (3,3), (0,10) the turn at the third point is -7 * 7 - 3 * -3 = -40, a dent. The small
        // tolerance lets a point on a straight edge pass.
        double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross < -1e-9) return "not convex at point " + std::to_string((i + 1) % n + 1);
    }
    return "";
}

std::vector<std::string> ArtLint::check(const ArtLibrary& library, const Options& options) {
    std::vector<std::string> out;
    Reporter r{out, {}};
    for (const auto& name : library.names()) {
        if (library.isImported(name)) continue;
        auto s = library.find(name);
        checkNames(*s, r);
        if (s->kind == SymbolDef::Kind::Clip) {
            checkFrames(*s, r);
            if (options.requireBaseClasses && !s->clip.baseClass.empty() && !ClassRegistry::has(s->clip.baseClass))
                r.add(name, "base class '" + s->clip.baseClass + "' is not registered");
        }
        if (s->kind == SymbolDef::Kind::Sound) {
            std::string error;
            if (!SoundSynth::render(s->soundRecipe, &error)) r.add(name, "the sound recipe does not play: " + error);
        }
        // create() gives nullptr for sounds, so they would be reported as not instantiating.
        if (options.instantiate && s->kind != SymbolDef::Kind::Sound) {
            // A fresh capture for each symbol puts every trace under the symbol whose creation
            // wrote it.
            TraceCapture traces;
            auto obj = library.getClass(name).create();
            if (!obj) r.add(name, "does not instantiate");
            for (const auto& t : traces.lines()) r.add(name, "making it wrote a trace: " + t);
        }
    }
    return out;
}

}  // namespace rt
