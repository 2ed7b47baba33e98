// The editor's reading of level documents into its canvas and its writing back: the 47 built-in
// documents come back as they are, values kept as text stay text, numbers round half up and print
// in their shortest form, the empty template and the default setting, and untrusted documents that
// never put an unusable body on the canvas.
#include <cmath>
#include <variant>

#include "EditorFixture.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "src/EditorLevels/ClassCopySeveralMovie.h"
#include "src/shell/ClassMath.h"
#include "src/shell/kestrune.h"

namespace {

// The helpers jopa and written look at the first level of a document, and the bodies come in
// document order, so tests can address them by index.
class Documents : public EditorFixture {
protected:
    rt::XmlElement jopa(const rt::XmlDocument& d) { return d.root().firstChild("jopa"); }
    std::vector<rt::XmlElement> written(const rt::XmlDocument& d) { return jopa(d).firstChild("bodies").children("body"); }
    static std::string text(const rt::DisplayObject& o, const char* key) {
        const rt::PropertyValue& v = o.property(key);
        // A property that holds something else gives a marker string, so the EXPECT fails with a
        // readable text where std::get would throw.
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "<not a text>";
    }
};

// Serves failure messages only: the values are not escaped.
std::string attributes(const rt::XmlElement& e) {
    std::string s = e.name();
    for (const auto& [k, v] : e.attributes()) s += " " + k + "=\"" + v + "\"";
    return s;
}

}  // namespace

TEST_F(Documents, EveryBuiltInLevelComesBackAsItWas) {
    for (int n = 1; n <= 47; ++n) {
        auto original = ClassSetDataGame::getXMLLevelFromCode(n);
        ASSERT_TRUE(original) << n;
        bench().open(*original);
        rt::XmlDocument back = bench().document();
        // The set holds no value the editor drops (optional values of 0 or below, rotations out of
        // -180..180), so the document comes back structurally equal.
        if (!back.equals(*original)) {
            // The documents are already known to differ here; comparing body by body says where.
            // The size check has to stop the test first, as the loop indexes both lists with the
            // same i.
            auto a = written(*original), b = written(back);
            ASSERT_EQ(a.size(), b.size()) << "level " << n;
            for (std::size_t i = 0; i < a.size(); ++i)
                EXPECT_TRUE(a[i].equals(b[i])) << "level " << n << " body " << i << ": " << attributes(a[i]) << "  became  " << attributes(b[i]);
            EXPECT_TRUE(jopa(*original).firstChild("setting").equals(jopa(back).firstChild("setting"))) << n;
            // Fails the test even when bodies and settings match, as when only an attribute of
            // jopa differs.
            ADD_FAILURE() << "level " << n << " came back as\n" << back.toPrettyString();
        }
        EXPECT_EQ(int(bodies().size()), int(written(*original).size())) << n;
    }
}

TEST_F(Documents, AnEmptySlotGivesTheTemplateAndItsDocument) {
    openEmptySlot();
    auto clip = canvas().getMovieLevel();
    EXPECT_EQ(text(*clip, "nameLevel"), "Level 0");
    EXPECT_EQ(text(*clip, "nickLevel"), "Player");
    EXPECT_EQ(text(*clip, "numberLevel"), "0");
    EXPECT_EQ(text(*clip, "fon"), "1");
    EXPECT_EQ(text(*clip, "alphaKonstruktor"), "");
    EXPECT_EQ(text(*clip, "xKonstruktor"), "0");
    EXPECT_EQ(text(*clip, "yKonstruktor"), "0");
    EXPECT_EQ(text(*clip, "selectedType"), "Dyn");
    EXPECT_EQ(canvas().x(), 0);
    EXPECT_EQ(canvas().y(), 0);
    EXPECT_TRUE(bodies().empty());
    auto fon = ClassDoLevel::layer(*clip, "contFon");
    ASSERT_EQ(fon->numChildren(), 1);
    EXPECT_EQ(fon->getChildAt(0)->className(), "fon_1");

    // Called without a document, the reader gives a level but no setting, so the caller has to
    // hand the writer a core element, which comes out wrapped in setting.
    ClassDoLevel codec;
    ClassDoLevel::ReadLevel read = codec.makeMovieLevelFromStr();
    EXPECT_FALSE(read.setting);  // the panel keeps its own defaults
    rt::XmlDocument core("core");
    core.root().setAttribute("list", "");
    core.root().setAttribute("num", "1");
    rt::XmlDocument doc = codec.makeStrLevelFromMovie(*clip, core.root());
    auto expected = rt::XmlDocument::parse(
        R"(<xml><jopa nameLevel="Level 0" nickLevel="Player" numberLevel="0" fon="1" alphaKonstruktor="" xKonstruktor="0"
           yKonstruktor="0" selectedType="Dyn" xL="0" yL="0"><bodies/><setting><core list="" num="1"/></setting></jopa></xml>)");
    EXPECT_TRUE(doc.equals(*expected)) << doc.toPrettyString();
}

TEST_F(Documents, ValuesAreKeptAsTextOrRoundedAndPrintedShortest) {
    open(level(R"(<body name="t_stak" x="12.5" y="-12.5" width="47.5" height="40" friction="0.50" density="0" a_damp="2.1"/>)"
               R"(<body name="t_box" x="100" y="100" width="100" height="20" rotation="30" l_damp="0" mirrorShape="1"/>)"
               R"(<body name="t_pol" x="300" y="200" width="80" height="20" strength="abc" restitution="-1" rotation="200"/>)"));
    auto box = body("t_box");
    ASSERT_TRUE(box);
    EXPECT_LT(box->scaleX(), 0);  // mirrored on the canvas
    EXPECT_EQ(text(*box, "mirrorShape"), "1");
    EXPECT_EQ(std::get<double>(box->property("l_damp")), 0);  // an attribute equal to 0 stays the number 0
    EXPECT_EQ(text(*box, "a_damp"), "");                       // an absent damping is the empty text
    auto doc = bench().document();
    auto b = written(doc);
    ASSERT_EQ(b.size(), 3u);
    // Half is rounded up, not away from zero: 12.5 becomes 13 and -12.5 becomes -12. The width
    // 47.5 becomes 48 by the same rule.
    EXPECT_EQ(b[0].attribute("x"), "13");
    EXPECT_EQ(b[0].attribute("y"), "-12");
    EXPECT_EQ(b[0].attribute("width"), "48");
    // The text is written as it was read; printed as a number it would be 0.5.
    EXPECT_EQ(b[0].attribute("friction"), "0.50");
    // Optional values that are not numbers above 0 are left out: density 0 here, and l_damp 0,
    // strength abc and restitution -1 further down.
    EXPECT_FALSE(b[0].hasAttribute("density"));
    EXPECT_EQ(b[0].attribute("a_damp"), "2.1");
    EXPECT_FALSE(b[0].hasAttribute("rotation"));
    // The size is that of the body before turning. The upright bounds at 30 degrees would be about
    // 96.6 by 67.3, from 100 cos 30 + 20 sin 30 and 100 sin 30 + 20 cos 30.
    EXPECT_EQ(b[1].attribute("width"), "100");
    EXPECT_EQ(b[1].attribute("height"), "20");
    EXPECT_EQ(b[1].attribute("rotation"), "30");
    EXPECT_EQ(b[1].attribute("mirrorShape"), "1");
    EXPECT_FALSE(b[1].hasAttribute("l_damp"));
    EXPECT_FALSE(b[1].hasAttribute("a_damp"));
    EXPECT_NEAR(box->rotation(), 30, 1e-9);  // still turned after the measuring
    EXPECT_FALSE(b[2].hasAttribute("strength"));
    EXPECT_FALSE(b[2].hasAttribute("restitution"));
    // 200 lies past the half turn and comes back as 200 - 360.
    EXPECT_EQ(b[2].attribute("rotation"), "-160");  // what the display holds
    // This is the default setting that level() adds to the document.
    EXPECT_EQ(jopa(doc).firstChild("setting").firstChild("core").attribute("list"), "sg");
}

TEST_F(Documents, NumbersSetByTheEditorPrintInTheirShortestForm) {
    open(level(R"(<body name="t_box" x="100" y="100" width="30" height="30"/>)"));
    auto box = body("t_box");
    // These properties are set as numbers and not read as text, so the writer has to format them.
    // The shortest form has the fewest digits that read back as the same double: 0.2, and sixteen
    // 3s for a third.
    box->setProperty("density", 0.2);
    box->setProperty("friction", 1.0 / 3.0);
    box->setProperty("strength", -0.1);
    // setX goes to the display object past the document reader, so it is the writer that rounds
    // -12.5 to -12.
    box->setX(-12.5);
    auto doc = bench().document();
    auto b = written(doc);
    EXPECT_EQ(b[0].attribute("density"), "0.2");
    EXPECT_EQ(b[0].attribute("friction"), "0.3333333333333333");
    EXPECT_FALSE(b[0].hasAttribute("strength"));
    EXPECT_EQ(b[0].attribute("x"), "-12");
}

TEST_F(Documents, AZombyIsWrittenAtItsFixedSize) {
    openEmptySlot();
    auto zomby = ClassMath::getCopyMovie(kestrune::swfMoviesGame, "t_box");
    zomby->setSymbolName("zomby");  // no art of that name: an art clip under it, as a document from elsewhere would
    // A width far from the expected one shows that the written 48 by 53 goes by the name and is
    // not measured.
    zomby->setWidth(300);
    canvas().bodyLayer()->addChild(zomby);
    auto doc = bench().document();
    auto b = written(doc);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].attribute("name"), "zomby");
    EXPECT_EQ(b[0].attribute("width"), "48");
    EXPECT_EQ(b[0].attribute("height"), "53");
}

// Both levels are laid onto the same clip: backgrounds and bodies add up, while the second
// nameLevel and yL replace the first. The writer makes a single jopa under xml, so two levels come
// back as one.
TEST_F(Documents, AnyRootTwoLevelsAndTheLastSetting) {
    open(R"(<levels>
        <jopa nameLevel="A" fon="3" xL="0" yL="0"><bodies><body name="t_box" x="50" y="60" width="30" height="30"/></bodies>
              <setting><core list="s" num="1"/></setting></jopa>
        <other/>
        <jopa nameLevel="B" nickLevel="n" fon="4" xKonstruktor="0" yKonstruktor="-300" selectedType="Stat" yL="20">
              <bodies><body name="t_stak" x="70" y="80" width="30" height="40"/></bodies>
              <setting><core list="x" num="2"/><core list="gg" num="3"/></setting></jopa>
      </levels>)");
    auto clip = canvas().getMovieLevel();
    auto fon = ClassDoLevel::layer(*clip, "contFon");
    ASSERT_EQ(fon->numChildren(), 2);
    EXPECT_EQ(fon->getChildAt(1)->className(), "fon_4");  // the second on top
    EXPECT_EQ(text(*clip, "nameLevel"), "B");
    EXPECT_EQ(canvas().y(), 20);
    EXPECT_EQ(bodyNames(), (std::vector<std::string>{"t_box", "t_stak"}));
    auto doc = bench().document();
    EXPECT_EQ(doc.root().name(), "xml");
    EXPECT_EQ(doc.root().children("jopa").size(), 1u);
    EXPECT_EQ(written(doc).size(), 2u);
    auto core = jopa(doc).firstChild("setting").firstChild("core");
    EXPECT_EQ(core.attribute("list"), "gg");  // the last core of the last setting
    EXPECT_EQ(core.attribute("num"), "3");
    EXPECT_EQ(jopa(doc).attribute("alphaKonstruktor"), "");  // all ten, the missing ones empty
    EXPECT_EQ(jopa(doc).attribute("xL"), "0");
    EXPECT_EQ(jopa(doc).attribute("yL"), "20");
}

// Unlike the reader, which merges the levels, the accessors do not fall through to a later jopa.
TEST_F(Documents, TheAccessorsLookAtTheFirstLevelOnly) {
    auto none = rt::XmlDocument::parse("<xml><x/></xml>");
    // With no jopa at all the names have no value and the number is 0. A jopa that lacks the
    // attribute gives the empty text instead, as the first level of the second document shows.
    EXPECT_FALSE(ClassDoLevel::getNameLevel(*none));
    EXPECT_FALSE(ClassDoLevel::getNickLevel(*none));
    EXPECT_EQ(ClassDoLevel::getNumLevel(*none), 0);
    auto two = rt::XmlDocument::parse(R"(<xml><jopa numberLevel="7"/><jopa nameLevel="B" numberLevel="3"/></xml>)");
    EXPECT_EQ(ClassDoLevel::getNameLevel(*two), "");
    EXPECT_EQ(ClassDoLevel::getNumLevel(*two), 7);
    auto junk = rt::XmlDocument::parse(R"(<xml><jopa numberLevel="x1"/></xml>)");
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(ClassDoLevel::getNumLevel(*junk)));
    // Each setter returns a document, so the calls nest: the name goes in first, then the nick
    // into that result.
    auto renamed = ClassDoLevel::setNickNameInStr(ClassDoLevel::setLevelNameInStr(*two, "C"), "me");
    EXPECT_EQ(ClassDoLevel::getNameLevel(renamed), "C");
    EXPECT_EQ(ClassDoLevel::getNickLevel(renamed), "me");
}

TEST_F(Documents, MissingArtAndMissingBackgroundAreTracedAndSkipped) {
    // Has to be in place before open, since the messages come while the document is read.
    rt::TraceCapture traces;
    std::string doc = level(R"(<body name="t_nothing" x="1" y="1" width="5" height="5"/><body name=" t_box" x="1" y="1" width="5" height="5"/>)"
                            R"(<body name="t_box" x="40" y="40" width="30" height="30"/>)");
    // level() fixes the background at 2 and takes no argument for it, so the finished text is
    // changed; fon="2" is 7 characters long.
    doc.replace(doc.find(R"(fon="2")"), 7, R"(fon="9")");
    open(doc);
    EXPECT_TRUE(traces.contains("*Error*: There is no definition of class 't_nothing'"));
    EXPECT_TRUE(traces.contains("Не найден класс для объекта игры t_nothing"));
    // Names are not trimmed: the leading blank makes this a different class, although t_box
    // exists.
    EXPECT_TRUE(traces.contains("Не найден класс для объекта игры  t_box"));
    EXPECT_EQ(bodyNames(), (std::vector<std::string>{"t_box"}));
    EXPECT_EQ(ClassDoLevel::layer(*canvas().getMovieLevel(), "contFon")->numChildren(), 0);
    EXPECT_EQ(jopa(bench().document()).attribute("fon"), "9");  // kept and written back
}

// Pasted and imported documents are outside input: what cannot be shown is left out, and nothing
// the editor writes back carries it.
TEST_F(Documents, UntrustedGeometryNeverReachesTheCanvas) {
    // In these cases a position that is not finite or lies too far out drops the whole body. A
    // size that is missing, not a number, not above 0 or too large falls back to the art's own
    // size on that axis alone: width 30 with height 1e9 gives 30 by 32. An unreadable rotation
    // counts as none.
    struct Case {
        const char* attributes;
        bool kept;
        const char* width;   // written width, "" when skipped
        const char* height;
    };
    // The art of t_box measures 32 by 32 with its outline.
    const Case cases[] = {
        {R"(x="nan" y="10" width="30" height="30")", false, "", ""},
        {R"(x="10" y="1e300" width="30" height="30")", false, "", ""},
        {R"(x="10" y="200000" width="30" height="30")", false, "", ""},
        {R"(x="10" y="10" height="30")", true, "32", "30"},
        {R"(x="10" y="10" width="0" height="30")", true, "32", "30"},
        {R"(x="10" y="10" width="-40" height="30")", true, "32", "30"},
        {R"(x="10" y="10" width="abc" height="Infinity")", true, "32", "32"},
        {R"(x="10" y="10" width="30" height="1e9")", true, "30", "32"},
        {R"(x="10" y="10" width="30" height="20" rotation="abc")", true, "30", "20"},
        {R"(y="10" width="30" height="20")", true, "30", "20"},  // a missing position is 0
    };
    for (const Case& c : cases) {
        // One capture per case, so a skip traced for one body cannot vouch for the next.
        rt::TraceCapture traces;
        open(level(std::string("<body name=\"t_box\" ") + c.attributes + "/>"));
        auto doc = bench().document();
        auto b = written(doc);
        // Has to be fatal, because b[0] below exists only if the count is right.
        ASSERT_EQ(b.size(), c.kept ? 1u : 0u) << c.attributes;
        if (!c.kept) {
            EXPECT_TRUE(traces.contains("is skipped")) << c.attributes;
            continue;
        }
        EXPECT_EQ(b[0].attribute("width"), c.width) << c.attributes;
        EXPECT_EQ(b[0].attribute("height"), c.height) << c.attributes;
        EXPECT_FALSE(b[0].hasAttribute("rotation")) << c.attributes;
        // std::stod accepts "nan" and "inf", which is why isfinite is asked as well. On text that
        // is no number it throws, and that fails the test too.
        for (const auto& [k, v] : b[0].attributes()) {
            if (k != "name") EXPECT_TRUE(std::isfinite(std::stod(v))) << c.attributes << ": " << k << "=" << v;
        }
    }
}

TEST_F(Documents, AGroupLeftOnTheCanvasIsWrittenAsBodiesOfTheirOwn) {
    open(level(R"(<body name="t_box" x="100" y="100" width="30" height="30"/><body name="t_stak" x="200" y="150" width="30" height="40"/>)"));
    auto group = std::make_shared<rt::Sprite>();
    group->setProperty("ownName", std::string(ClassCopySeveralMovie::GROUP));
    group->setX(10);
    group->setY(-5);
    // bodies() returns a copy of the list, so moving the bodies into the group does not disturb
    // the loop.
    for (const auto& b : bodies()) group->addChild(b);
    canvas().bodyLayer()->addChild(group);
    auto doc = bench().document();
    auto b = written(doc);
    ASSERT_EQ(b.size(), 2u);
    // The group's offset is added to its bodies: 100 + 10 = 110, and 150 - 5 = 145.
    EXPECT_EQ(b[0].attribute("x"), "110");
    EXPECT_EQ(b[1].attribute("y"), "145");
}
