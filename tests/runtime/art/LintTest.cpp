// The art lint: marker polygons, names and labels, and instantiation.
#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "runtime/art/ArtLint.h"

using namespace rt;
using arttest::library;

namespace {

// Looks for `text` inside each issue, so a check depends neither on the order of the issues nor on
// their full wording.
bool mentions(const std::vector<std::string>& issues, const std::string& text) {
    for (auto& i : issues)
        if (i.find(text) != std::string::npos) return true;
    return false;
}

// Builds one placing of symbol 'm' per point, named m<k>_<i> with i counting from 1: the third
// point of polygon 2 becomes m2_3. The library around it must define a clip 'm'.
std::string markers(const std::vector<std::pair<double, double>>& pts, int k = 1) {
    std::string s;
    int i = 1;
    for (auto [x, y] : pts)
        s += "<place use='m' name='m" + std::to_string(k) + "_" + std::to_string(i++) + "' x='" + std::to_string(x) + "' y='" + std::to_string(y) + "'/>";
    return s;
}

}  // namespace

// Points must run clockwise as seen on screen, where y grows downwards: top, lower right, lower
// left passes, and the same triangle the other way round is reported. Points are counted from 1,
// so the dent at (5, 2) is point 3. Two points are too few and nine too many; 0.05 apart counts as
// coinciding.
TEST(ArtLint, MarkerPolygons) {
    struct Case {
        std::vector<Point> pts;
        const char* problem;  // "" when fine
    } cases[] = {
        {{{0, -10}, {10, 10}, {-10, 10}}, ""},                          // the triangle: top, lower right, lower left
        {{{-40, -20}, {30, -30}, {45, 25}, {-35, 30}}, ""},
        {{{0, -10}, {-10, 10}, {10, 10}}, "anticlockwise"},
        {{{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}}, "not convex at point 3"},
        {{{0, 0}, {10, 0}}, "2 points"},
        {{{0, 0}, {1, 0}, {2, 0.1}, {3, 0.3}, {4, 0.6}, {5, 1}, {6, 1.5}, {7, 2.1}, {0, 9}}, "9 points"},
        {{{0, 0}, {10, 0}, {20, 0}}, "on one line"},
        {{{0, 0}, {10, 0}, {10, 0.05}, {0, 10}}, "coincide"},
    };
    for (const auto& c : cases) {
        std::string p = ArtLint::checkPolygon(c.pts);
        // An empty fragment would be found in any message, so polygons that are fine need an exact
        // comparison.
        if (*c.problem == 0) EXPECT_EQ(p, "");
        else EXPECT_NE(p.find(c.problem), std::string::npos) << p;
    }
}

// Each clip after 'good' carries its own kind of fault, so an issue can be traced back to one
// symbol. 'good' holds two sound polygons and must not appear in any issue.
TEST(ArtLint, FindsFaultsInSymbols) {
    auto lib = library("<clip name='m'/><button name='kontur_btn'><up/></button>"
                       "<clip name='good'>" + markers({{0, -10}, {10, 10}, {-10, 10}}) + markers({{0, 0}, {5, 0}, {5, 5}, {0, 5}}, 2) + "</clip>"
                       "<clip name='ccw'>" + markers({{0, -10}, {-10, 10}, {10, 10}}) + "</clip>"
                       "<clip name='gap'><place use='m' name='m1_1'/><place use='m' name='m1_2' x='5'/><place use='m' name='m1_3' x='5' y='5'/>"
                       "<place use='m' name='m1_5' y='5'/></clip>"
                       "<clip name='names'><place use='m' name='m0_1'/><place use='m' name='m1_'/><place use='m' name='2fast'/>"
                       "<place use='m' name='twin'/><place use='m' name='twin'/><place use='m' name='mm'/><place use='m' name='mark'/></clip>"
                       "<clip name='labels'><label frame='1' name=' start'/><label frame='1' name='ухмылка'/></clip>"
                       "<clip name='later' frames='3'><layer><key frame='1'/>"
                       "<key frame='3' use='m' name='m1_1'/></layer></clip>"
                       "<clip name='marked'><place use='kontur_btn'/></clip>");
    auto issues = ArtLint::check(*lib);
    for (auto& i : issues) EXPECT_EQ(i.find("symbol 'good'"), std::string::npos) << i;
    EXPECT_TRUE(mentions(issues, "symbol 'ccw': polygon 1: the points run anticlockwise"));
    // The markers are 1, 2, 3 and 5: numbering has to be unbroken, and what follows the gap does
    // not count.
    EXPECT_TRUE(mentions(issues, "symbol 'gap': polygon 1 has no m1_4, so its later markers are ignored"));
    EXPECT_TRUE(mentions(issues, "'m0_1' looks like a vertex marker"));
    EXPECT_TRUE(mentions(issues, "'m1_' looks like a vertex marker"));
    EXPECT_TRUE(mentions(issues, "instance name '2fast' is not an identifier"));
    EXPECT_TRUE(mentions(issues, "two instances are named 'twin'"));
    // Starting with 'm' does not make a name a marker. The quotes in the search text tie the match
    // to the exact name.
    EXPECT_FALSE(mentions(issues, "'mm'"));
    EXPECT_FALSE(mentions(issues, "'mark'"));
    EXPECT_TRUE(mentions(issues, "label ' start'"));
    // Labels may use letters outside ASCII; the one reported above begins with a space.
    EXPECT_FALSE(mentions(issues, "ухмылка"));
    // Frame 1 of this clip is empty and a single marker appears at frame 3, so the polygon has 1
    // point and the issue names the frame.
    EXPECT_TRUE(mentions(issues, "symbol 'later': polygon 1: 1 points (3 to 8 are needed) (frame 3)")) << "markers on later frames count";
    EXPECT_TRUE(mentions(issues, "contour marker 'kontur_btn' must be a clip"));
}

// By default the lint makes the symbols and turns whatever they trace into issues. That is how a
// missing base class, or a hook that frame 1 calls and nobody registered, comes to light.
TEST(ArtLint, ReportsWhatInstantiationComplains) {
    auto lib = library("<clip name='part' base='NoSuchClass'/><clip name='hooked'><script frame='1'>hook(\"nowhere\");</script></clip>"
                       "<sound name='hum'>tone freq=110 dur=0.2</sound><sound name='hiss'>tone freq=-3</sound>");
    auto issues = ArtLint::check(*lib);
    EXPECT_FALSE(mentions(issues, "'hum'"));
    EXPECT_TRUE(mentions(issues, "symbol 'hiss': the sound recipe does not play: line 1"));
    EXPECT_TRUE(mentions(issues, "symbol 'part': making it wrote a trace: Art symbol 'part': its base class 'NoSuchClass' is not registered"));
    EXPECT_TRUE(mentions(issues, "symbol 'hooked': making it wrote a trace:"));
    ArtLint::Options o;
    // With nothing instantiated there are no traces to collect, so the missing base class is now
    // found by its own check and worded differently.
    o.instantiate = false;
    o.requireBaseClasses = true;
    issues = ArtLint::check(*lib, o);
    // ASSERT, not EXPECT, because the next line reads issues[0] and must not do so on an empty
    // list.
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0], "symbol 'part': base class 'NoSuchClass' is not registered");
}
