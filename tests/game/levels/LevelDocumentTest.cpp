// Reading level documents for the game and the editor, and writing them as the editor does.
#include <gtest/gtest.h>

#include "runtime/services/XmlDocument.h"
#include "src/levels/LevelDocumentReader.h"
#include "src/levels/LevelDocumentWriter.h"

namespace {

// A failed parse is recorded with its reason and an empty document is returned, so the calling
// test goes on to its own checks instead of reading through an empty result.
rt::XmlDocument parse(const char* text) {
    std::string reason;
    auto doc = rt::XmlDocument::parse(text, &reason);
    EXPECT_TRUE(doc) << reason;
    return doc ? *doc : rt::XmlDocument("xml");
}

// Built so that wrong shortcuts show: the root has an unusual name, a foreign element stands
// between the levels, and the last setting has two cores whose lists and numbers differ.
const char* kTwoLevels = R"(
<anything>
  <jopa fon="1" nameLevel="A"><bodies><body name="t_pol" x="1" y="2" width="3" height="4"/></bodies>
    <setting><core list="s" num="1"/></setting></jopa>
  <note/>
  <jopa nameLevel="B" fon="2"><bodies><body name="decor1" x="5" y="6" width="7" height="8"/></bodies>
    <setting><core list="ssgB z" num="3.7"/><core list="ccc" num="2"/></setting></jopa>
</anything>)";

}  // namespace

TEST(LevelDocumentReader, AnyRootTheLastSettingAndFirstVersusLastCore) {
    rt::XmlDocument doc = parse(kTwoLevels);
    ASSERT_EQ(LevelDocumentReader::levels(doc).size(), 2u);
    rt::XmlElement setting = LevelDocumentReader::lastSetting(doc);
    EXPECT_EQ(LevelDocumentReader::firstCoreList(setting), "ssgB z");  // the game's queue
    EXPECT_EQ(LevelDocumentReader::lastCoreList(setting), "ccc");      // the editor
    // Only the known lower-case letters survive, in their order and with repeats: the capital B
    // and the space go, which leaves ssgz.
    EXPECT_EQ(LevelDocumentReader::coreLetters("ssgB z"), "ssgz");
    EXPECT_EQ(LevelDocumentReader::coreLetters("SBCGZ xy"), "");
    // A document without a setting gives an empty element rather than an error, and the next check
    // shows that asking such an element for its cores gives empty text, so the calls can be
    // chained.
    EXPECT_TRUE(LevelDocumentReader::lastSetting(parse("<xml><jopa/></xml>")).empty());
    EXPECT_EQ(LevelDocumentReader::firstCoreList(rt::XmlElement()), "");
}

TEST(LevelDocumentReader, EditorReadsAllLevelsBodiesAndTheLastCore) {
    // The parts come from different places: the level attributes from the first level, the bodies
    // from both in document order, and the core from the last setting.
    LevelData data = LevelDocumentReader::readForEditor(parse(kTwoLevels));
    EXPECT_EQ(data.attribute("nameLevel"), "A");
    EXPECT_EQ(data.attribute("xL"), "");  // missing attributes are held as empty text
    ASSERT_EQ(data.bodies.size(), 2u);
    EXPECT_EQ(data.bodies[1].name, "decor1");
    EXPECT_EQ(data.coreList, std::optional<std::string>("ccc"));
    // The number belongs to the same core as the list, the last one; the 3.7 of the core before it
    // is not used.
    EXPECT_EQ(data.coreNum, 2);
    // Without a setting the core field stays as it is.
    EXPECT_FALSE(LevelDocumentReader::readForEditor(parse("<xml><jopa/></xml>")).coreList);
}

TEST(LevelDocumentWriter, RoundTripKeepsPositiveOptionalsAsTextAndRoundsGeometry) {
    // Each attribute stands for one rule. Density and l_damp are positive and keep their text; a
    // zero, two negatives and a non-number among the optional values are to be dropped, as are the
    // unknown attributes and the child element. Rotation is negative and must still survive.
    rt::XmlDocument doc = parse(R"(<xml><jopa nameLevel="L" fon="3" extra="x">
      <bodies>
        <body name="t_stak" x="12.5" y="-12.5" width="30.4" height="40.6" rotation="-37.25"
              density="1.50" friction="0" restitution="-1" strength="abc" a_damp="-0.1" l_damp="2.10" mirrorShape="1"
              unknown="7"><child/></body>
        <body name="zomby" x="1" y="1" width="10" height="10"/>
      </bodies>
      <setting><core list="sg" num="1"/></setting></jopa></xml>)");
    rt::XmlDocument out = LevelDocumentWriter::write(LevelDocumentReader::readForEditor(doc));

    // Halves round upwards, so x 12.5 becomes 13 and y -12.5 becomes -12. The level attributes the
    // source lacks are written empty. The zomby body gets 48 by 53 whatever its document said,
    // here 10 by 10.
    rt::XmlDocument expected = parse(R"(<xml><jopa nameLevel="L" nickLevel="" numberLevel="" fon="3"
        alphaKonstruktor="" xKonstruktor="" yKonstruktor="" selectedType="" xL="" yL="">
      <bodies>
        <body name="t_stak" width="30" height="41" x="13" y="-12" rotation="-37.25" mirrorShape="1" density="1.50"
              l_damp="2.10"/>
        <body name="zomby" width="48" height="53" x="1" y="1"/>
      </bodies>
      <setting><core list="sg" num="1"/></setting></jopa></xml>)");
    EXPECT_TRUE(out.equals(expected)) << out.toPrettyString();
    // Attribute order is the writer's.
    auto attrs = out.root().firstChild("jopa").firstChild("bodies").firstChild("body").attributes();
    // Stops the test before the indexed reads below if the list is too short.
    ASSERT_GE(attrs.size(), 6u);
    EXPECT_EQ(attrs[0].first, "name");
    EXPECT_EQ(attrs[1].first, "width");
    EXPECT_EQ(attrs[3].first, "x");
    EXPECT_EQ(attrs[5].first, "rotation");
}

TEST(LevelDocumentWriter, ValuesSetInThePanelAreWrittenShortest) {
    LevelData data;
    LevelBody b;
    b.name = "t_pol";
    b.width = b.height = 10;
    // A value set as a number has no source text to keep, unlike the 1.50 above. This sum is not
    // exactly 0.3, and the written text needs all 17 digits to read back as the same double.
    b.density.set(0.1 + 0.2);
    b.friction.set(0.5);
    data.bodies.push_back(b);
    rt::XmlDocument doc = LevelDocumentWriter::write(data);
    rt::XmlElement body = doc.root().firstChild("jopa").firstChild("bodies").firstChild("body");
    EXPECT_EQ(body.attribute("density"), "0.30000000000000004");
    EXPECT_EQ(body.attribute("friction"), "0.5");
    // An optional value that was never set is left out, not written as 0.
    EXPECT_FALSE(body.hasAttribute("rotation"));
}

TEST(LevelDocumentWriter, StackingGroupsFromBottomToTop) {
    std::vector<LevelBody> bodies;
    // The names stand almost in the reverse of the wanted order, so a sort that moved nothing
    // would fail: acorn1 goes from first to last and wall_s from eleventh to first.
    for (const char* n : {"acorn1", "t_fire", "pushka", "t_revolute", "t_joint_fixed", "t_mp", "t_o_d", "t_peremychka",
                          "a_cz_b", "t_pol", "wall_s", "t_joint"}) {
        LevelBody b;
        b.name = n;
        bodies.push_back(b);
    }
    LevelDocumentWriter::sortForStacking(bodies);
    std::vector<std::string> names;
    for (auto& b : bodies) names.push_back(b.name);
    EXPECT_EQ(names, (std::vector<std::string>{"wall_s", "t_pol", "a_cz_b", "t_peremychka", "t_o_d", "t_mp",
                                               "t_joint_fixed", "t_joint", "t_revolute", "pushka", "t_fire", "acorn1"}));
}
