// The library format: shapes and paints, path data, and the load errors with their reasons.
#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "runtime/art/PaintParser.h"
#include "runtime/art/SvgPath.h"
#include "runtime/core/ClassRegistry.h"
#include "runtime/display/Shape.h"

using namespace rt;
using arttest::child;
using arttest::clip;
using arttest::library;
using arttest::loadError;

namespace {

// The returned reference points into the shape's own graphics, so the clip has to stay alive for
// as long as the data is read.
const GraphicsData& shapeData(const DisplayObjectContainer& c, int index = 0) {
    auto s = std::dynamic_pointer_cast<Shape>(c.getChildAt(index));
    EXPECT_TRUE(s);
    return s->graphics().data();
}

}  // namespace

TEST(ArtShapes, PrimitivesBecomePathsWithTheirPaintAndBounds) {
    auto lib = library(R"(
        <clip name="c">
          <shape fill="#ff0000" stroke="#00f" stroke-width="2">
            <rect x="0" y="0" w="10" h="20"/>
            <circle cx="50" cy="0" r="5" fill="none"/>
            <polygon points="0,30 10,30 5,40" fill="#123456" fill-alpha="0.5" stroke="none"/>
          </shape>
        </clip>)");
    auto c = clip(lib, "c");
    const GraphicsData& d = shapeData(*c);
    // Each primitive becomes a path of its own, in document order, with its own copy of the paint.
    // Attributes on the shape are defaults that a primitive can override one by one: the polygon
    // replaces the fill and drops the stroke.
    ASSERT_EQ(d.paths.size(), 3u);
    EXPECT_EQ(d.paths[0].fill.kind, FillStyle::Kind::Solid);
    EXPECT_EQ(d.paths[0].fill.color, 0xFF0000u);
    EXPECT_TRUE(d.paths[0].line.enabled);
    EXPECT_EQ(d.paths[0].line.color, 0x0000FFu);  // #00f widens to #0000ff
    EXPECT_EQ(d.paths[0].line.thickness, 2);
    EXPECT_EQ(d.paths[1].fill.kind, FillStyle::Kind::None);  // own attribute beats the inherited one
    EXPECT_EQ(d.paths[2].fill.color, 0x123456u);
    EXPECT_DOUBLE_EQ(d.paths[2].fill.alpha, 0.5);
    EXPECT_FALSE(d.paths[2].line.enabled);

    // The circle at (50, 0) with radius 5 gives the top of -5 and the right edge of 55; the
    // polygon's tip gives the bottom of 40. The circle inherits a stroke 2 wide, but getRect
    // leaves strokes out, otherwise the edges would be -6 and 56.
    auto b = c->getChildAt(0)->getRect(c.get());
    EXPECT_NEAR(b.x, 0, 1e-6);
    EXPECT_NEAR(b.y, -5, 1e-6);
    EXPECT_NEAR(b.right(), 55, 1e-6);
    EXPECT_NEAR(b.bottom(), 40, 1e-6);
}

TEST(ArtShapes, GradientFills) {
    // The first group is the gradient line from (0, 0) to (100, 0). Each stop is a colour, a ratio
    // and an optional alpha, so the middle one sits at a quarter of the way and is half
    // transparent.
    FillStyle lin = PaintParser::fill("linear(0 0 100 0, #ff0000 0, #00ff00 0.25 0.5, #0000ff 1)");
    EXPECT_EQ(lin.kind, FillStyle::Kind::Linear);
    EXPECT_EQ(lin.x1, 100);
    ASSERT_EQ(lin.stops.size(), 3u);
    EXPECT_EQ(lin.stops[1].color, 0x00FF00u);
    EXPECT_DOUBLE_EQ(lin.stops[1].ratio, 0.25);
    EXPECT_DOUBLE_EQ(lin.stops[1].alpha, 0.5);

    // Five numbers are centre, radius and focal point; with three, the focal point falls back to
    // the centre.
    FillStyle rad = PaintParser::fill("radial(10 20 30 12 18, #fff 0, #000 1)", 0.5);
    EXPECT_EQ(rad.kind, FillStyle::Kind::Radial);
    EXPECT_EQ(rad.r, 30);
    EXPECT_EQ(rad.x1, 12);  // focal point
    EXPECT_EQ(rad.y1, 18);
    EXPECT_DOUBLE_EQ(rad.stops[0].alpha, 0.5);  // fill-alpha scales every stop

    FillStyle plain = PaintParser::fill("radial(1 2 3, #fff 0, #000 1)");
    EXPECT_EQ(plain.x1, 1);  // no focal point: the centre
    EXPECT_EQ(plain.y1, 2);

    // In order: a coordinate short, a single stop, a zero radius, ratios that go down, a ratio
    // above 1, an unknown gradient kind, five hex digits, letters that are not hex, and a colour
    // name. Each must throw rather than fall back to some default paint.
    for (const char* bad : {"linear(0 0 1, #fff 0, #000 1)", "linear(0 0 1 1, #fff 0)", "radial(0 0 0, #fff 0, #000 1)",
                            "linear(0 0 1 1, #fff 0.8, #000 0.2)", "linear(0 0 1 1, #fff 2, #000 1)", "conic(0 0, #fff 0, #000 1)",
                            "#12345", "#ggg", "red"})
        EXPECT_THROW(PaintParser::fill(bad), ArtError) << bad;
}

TEST(ArtShapes, PathDataCommandsAndEndPoints) {
    using Op = PathCommand::Op;
    // The operations are compared as a whole list, which also fixes how many pieces an arc is cut
    // into: two cubics for a half circle, four for the nearly full circle of the last case.
    struct Case {
        const char* d;
        std::vector<Op> ops;
        // Always absolute, even for relative input. The second case runs (10,10), (15,10),
        // (20,10), (20,15), so it ends at 20, 15.
        double endX, endY;  // the last command's end point
    } cases[] = {
        {"M0 0 L10 0 Z", {Op::MoveTo, Op::LineTo, Op::Close}, 0, 0},
        {"m10 10 l5 0 h5 v5", {Op::MoveTo, Op::LineTo, Op::LineTo, Op::LineTo}, 20, 15},
        {"M0,0 10,0 10-10", {Op::MoveTo, Op::LineTo, Op::LineTo}, 10, -10},  // implicit lines, packed signs
        {"M0 0 Q5 5 10 0 T20 0", {Op::MoveTo, Op::QuadTo, Op::QuadTo}, 20, 0},
        {"M0 0 C0 5 10 5 10 0 s10 -5 10 0", {Op::MoveTo, Op::CubicTo, Op::CubicTo}, 20, 0},
        {"M0 0 A10 10 0 0 1 20 0", {Op::MoveTo, Op::CubicTo, Op::CubicTo}, 20, 0},
        {"M0 0 a5 5 0 1 0 0.001 0", {Op::MoveTo, Op::CubicTo, Op::CubicTo, Op::CubicTo, Op::CubicTo}, 0.001, 0},
    };
    for (const auto& c : cases) {
        auto cmds = SvgPath::parse(c.d);
        std::vector<Op> ops;
        for (auto& k : cmds) ops.push_back(k.op);
        EXPECT_EQ(ops, c.ops) << c.d;
        const PathCommand& last = cmds.back();
        // A close command carries no end point to compare, so for such a case the two numbers are
        // only fillers.
        if (last.op == Op::Close) continue;
        // Where the end point is stored depends on the operation: the third pair for a cubic, the
        // second for a quadratic, the first for a move or line.
        double x = last.op == Op::CubicTo ? last.x3 : last.op == Op::QuadTo ? last.x2 : last.x1;
        double y = last.op == Op::CubicTo ? last.y3 : last.op == Op::QuadTo ? last.y2 : last.y1;
        EXPECT_NEAR(x, c.endX, 1e-9) << c.d;
        EXPECT_NEAR(y, c.endY, 1e-9) << c.d;
    }
    // The smooth quadratic reflects the previous control point.
    auto t = SvgPath::parse("M0 0 Q5 5 10 0 T20 0");
    // The control point (5, 5) is mirrored through the joint (10, 0): 2 * 10 - 5 = 15 and 2 * 0 -
    // 5 = -5.
    EXPECT_DOUBLE_EQ(t[2].x1, 15);
    EXPECT_DOUBLE_EQ(t[2].y1, -5);
    // An arc stays on its circle: the half circle from (0,0) to (20,0) passes (10,10) with sweep 1.
    auto a = SvgPath::parse("M0 0 A10 10 0 0 1 20 0");
    // The half circle is two quarter arcs, and command 1 is the first of them, so its end is the
    // middle of the arc: x = 10, one radius away from the chord.
    EXPECT_NEAR(a[1].x3, 10, 1e-9);
    EXPECT_NEAR(std::fabs(a[1].y3), 10, 1e-9);

    // In order: no opening move, a move without coordinates, an unknown letter, an arc flag that
    // is neither 0 nor 1, a number after a close, and numbers before any command.
    for (const char* bad : {"L0 0", "M0", "M0 0 X1 1", "M0 0 A1 1 0 2 0 5 5", "M0 0 Z 5", "5 5"})
        EXPECT_THROW(SvgPath::parse(bad), ArtError) << bad;
}

TEST(ArtLoad, ErrorsNameThePlaceAndTheReason) {
    // Each case breaks one rule of the format. The fragments are matched separately, so wording
    // between them may change, but place and reason must both remain. Positions inside a script
    // count from the script's own text: in "stop(;" the semicolon is the sixth character, hence
    // column 6.
    struct Case {
        const char* xml;
        std::vector<const char*> expected;  // every fragment must be in the message
    } cases[] = {
        {"<clip name='a'><shape><rect w='1' h='1'/></shape>", {"not well-formed XML", "line 1"}},
        {"<clip name='a' frame='3'/>", {"clip 'a'", "unknown attribute 'frame'"}},
        {"<clip name='a'><shape><rect w='1' h='1' colour='#fff'/></shape></clip>", {"<rect>", "unknown attribute 'colour'"}},
        {"<clip name='a'><shape><rect w='ten' h='1'/></shape></clip>", {"'w' is not a number: 'ten'"}},
        {"<clip name='a'/><clip name='a'/>", {"two symbols are named 'a'"}},
        {"<clip name='a'><place use='b'/></clip>", {"clip 'a'", "uses 'b'"}},
        {"<clip name='a'><place use='B'/></clip><clip name='b'/>", {"uses 'B'"}},
        {"<clip name='a'><place use='b'/></clip><clip name='b'><place use='a'/></clip>", {"contains itself", "a -> b -> a"}},
        {"<clip name='a'><place use='s'/></clip><sound name='s'>x</sound>", {"places the sound 's'"}},
        {"<movie name='a'/>", {"<movie name=\"a\">", "a library holds"}},
        {"<clip><shape/></clip>", {"attribute 'name' is required"}},
        {"<clip name='a'><layer><key frame='5'/><key frame='3'/></layer></clip>", {"layer 1", "increasing frame order"}},
        {"<clip name='a'><layer name='arm'><key frame='1' use='b' tween='1'/></layer></clip><clip name='b'/>",
         {"layer 'arm'", "a tween needs a later key"}},
        {"<clip name='a'><layer><key frame='1' use='b' tween='1'/><key frame='5' use='c'/></layer></clip><clip name='b'/><clip name='c'/>",
         {"tween must end on a key of the same instance"}},
        {"<clip name='a'><layer><key frame='1' x='5'/></layer></clip>", {"key at frame 1", "empty key places nothing"}},
        {"<clip name='a'><layer><key frame='1' continue='1'/></layer></clip>", {"needs an instance on the key before it"}},
        {"<clip name='a'><layer><key frame='1' use='b'><shape/></key></layer></clip><clip name='b'/>", {"either 'use' or inline content"}},
        {"<clip name='a'><layer><key frame='1'><shape rotation='3'/></key></layer></clip>", {"'rotation' belongs on the key"}},
        {"<clip name='a'><layer><key frame='1'><text name='t'/></key></layer></clip>", {"'name' belongs on the key"}},
        {"<clip name='a' frames='3'><layer><key frame='5'><shape/></key></layer></clip>", {"frame 5 of a clip with 3 frames"}},
        {"<clip name='a'><layer><key frame='0'><shape/></key></layer></clip>", {"frame must be 1"}},
        {"<clip name='a' frames='4'><script frame='2'>stop(;</script></clip>", {"clip 'a'", "script at frame 2", "line 1, column 6"}},
        {"<clip name='a' frames='4'><script frame='2'>gotoAndPlay(\"nowhere\");</script></clip>", {"no frame is labelled 'nowhere'"}},
        {"<clip name='a' frames='4'><script frame='2'>gotoAndStop(9);</script></clip>", {"frame 9 is outside 1 to 4"}},
        {"<button name='b'><over/></button>", {"button 'b'", "needs an <up> state"}},
        {"<button name='b'><up/><up/></button>", {"<up> is given twice"}},
        {"<bitmap name='p' w='0' h='4'/>", {"bitmap 'p'", "w and h must be 1"}},
        {"<clip name='a'><text size='0'>x</text></clip>", {"size must be above 0"}},
        {"<clip name='a'><text align='middle'>x</text></clip>", {"align is left, center or right"}},
        {"<import library='other' all='1'/>", {"imports cannot be resolved"}},
        {"<clip name='a'><place use='b'><param name='x'/></place></clip><clip name='b'/>", {"<param", "'value' is required"}},
        {"<clip name='a'><place use='b'><param name='x' value='1'/><param name='x' value='2'/></place></clip><clip name='b'/>",
         {"the parameter 'x' is given twice"}},
        {"<clip name='a'><place use='b'><shape/></place></clip><clip name='b'/>", {"holds only <param> elements"}},
        {"<clip name='a'><layer><key frame='1'><param name='x' value='1'/></key></layer></clip>", {"<param> belongs on a key that uses a symbol"}},
        {"<clip name='a'><layer><key frame='1' use='b' name='i'/><key frame='3' use='b' name='i'><param name='x' value='1'/></key></layer></clip><clip name='b'/>",
         {"key at frame 3", "parameters were given when it started"}},
    };
    for (const auto& c : cases) {
        std::string err = loadError(c.xml);
        // An empty string means that the library loaded, which is a failure here. Checking it
        // apart from the fragments tells "accepted by mistake" from "wrong message".
        EXPECT_FALSE(err.empty()) << c.xml;
        for (const char* fragment : c.expected) EXPECT_NE(err.find(fragment), std::string::npos) << c.xml << "\n  gave: " << err;
    }
    // The counterpart of the table: a valid symbol in the same wrapper loads, so the errors above
    // come from the cases and not from the wrapper.
    EXPECT_EQ(loadError("<clip name='ok'/>"), "");
}

TEST(ArtLoad, ParametersReachTheInstanceBeforeItStarts) {
    // A C++ base reads its parameters in onArtReady: they must be in its property bag by then.
    struct Reader : MovieClip {
        // The parameter is read once, at the start. get_if gives null when the property does not
        // hold a string, and then the text stays empty.
        void onArtReady() override {
            if (auto* s = std::get_if<std::string>(&property("label"))) seen = *s;
        }
        std::string seen;
    };
    // The factory has to be registered before the form is created, since its instances are made
    // through this name.
    ClassRegistry::registerClass("ParamReader", [] { return std::make_shared<Reader>(); });
    auto lib = library(R"(
        <clip name="r" base="ParamReader"/>
        <clip name="form" frames="3">
          <place use="r" name="fixed"><param name="label" value="mirror"/><param name="empty" value=""/></place>
          <layer><key frame="2" use="r" name="later"><param name="label" value="Сыр"/></key></layer>
        </clip>)");
    auto form = clip(lib, "form");
    auto fixed = child<Reader>(*form, "fixed");
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->seen, "mirror");
    // A parameter with an empty value is still stored as a string; std::get would throw if the
    // property held another type.
    EXPECT_EQ(std::get<std::string>(fixed->property("empty")), "");
    // The layer's key starts at frame 2, so this instance is made only on arrival there. It shows
    // that parameters also reach instances created after the clip itself.
    form->gotoAndStop(2);
    auto later = child<Reader>(*form, "later");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->seen, "Сыр");
    // An instance made by code has none.
    EXPECT_FALSE(lib->getClass("r").create()->hasProperty("label"));
    // The registry outlives the test, while Reader is a type local to it, so the name is taken out
    // again.
    ClassRegistry::unregisterClass("ParamReader");
}

TEST(ArtLoad, ImportsShareSymbolsAcrossLibraries) {
    auto field = ArtLibrary::parse("<library name='field'><clip name='t_pol'><shape><rect w='4' h='4'/></shape></clip><clip name='arb'/><clip name='x'/></library>");
    // Answers by library name, with null for an unknown one; the import then fails with an
    // ArtError, as the "missing" case below shows.
    auto resolver = [&](const std::string& name) -> std::shared_ptr<const ArtLibrary> { return name == "field" ? field : nullptr; };
    auto game = library("<import library='field' names='t_pol arb'/><clip name='own'><place use='t_pol' name='floor'/></clip>", resolver);
    // The library's own symbols come first although the import element stands before them, then
    // the imports in the order of the names attribute. The clip "x" was not asked for, so it
    // cannot be found.
    EXPECT_EQ(game->names(), (std::vector<std::string>{"own", "t_pol", "arb"}));
    EXPECT_TRUE(game->isImported("t_pol"));
    EXPECT_FALSE(game->isImported("own"));
    EXPECT_FALSE(game->find("x"));
    EXPECT_EQ(game->find("t_pol"), field->find("t_pol"));  // one definition, two registrations
    auto own = clip(game, "own");
    // An imported symbol can be placed like a local one, and the instance keeps the linkage name.
    EXPECT_EQ(own->getChildByName("floor")->className(), "t_pol");

    // With all set, no names are needed: the three clips of the field library are taken over.
    auto all = library("<import library='field' all='1'/>", resolver);
    EXPECT_EQ(all->names().size(), 3u);

    // Three ways to fail: a name the other library does not have, a library the resolver does not
    // know, and an imported name that is already taken by a local symbol. A clash is an error, so
    // neither definition silently hides the other.
    EXPECT_THROW(library("<import library='field' names='nope'/>", resolver), ArtError);
    EXPECT_THROW(library("<import library='missing' all='1'/>", resolver), ArtError);
    EXPECT_THROW(library("<clip name='arb'/><import library='field' names='arb'/>", resolver), ArtError);
}
