// The built-in level set: lookups by number, fresh copies, and the developer copy into slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/shell/ProgressFixture.h"
#include "src/levels/ClassAllLevels.h"
#include "src/levels/ClassAllLevelsKivu.h"
#include "src/levels/LevelDocumentReader.h"

namespace {
// Gives "" for a document without levels, so a caller's comparison fails instead of reading a
// missing element. An empty lookup result must be ruled out before it is dereferenced for this
// call.
std::string nameOf(const rt::XmlDocument& doc) {
    auto levels = LevelDocumentReader::levels(doc);
    return levels.empty() ? "" : levels.front().attribute("nameLevel");
}
}  // namespace

TEST(BuiltInLevels, LookupByNumberFromOne) {
    std::size_t size = ClassAllLevelsKivu::texts().size();
    ASSERT_GE(size, 3u);
    auto first = ClassAllLevels::getStrCodeLevel(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(nameOf(*first), "Level 1");
    // The game's levels (and the first further document) are named by their number.
    for (std::size_t i = 2; i <= std::min<std::size_t>(size, 31); ++i)
        EXPECT_EQ(nameOf(*ClassAllLevels::getStrCodeLevel(double(i))), "Level " + std::to_string(i));
    // The upper bound is inclusive. The loop above stops at 31, so in a longer set this is the
    // only check of the last position.
    EXPECT_TRUE(ClassAllLevels::getStrCodeLevel(double(size)));
    // The number is a double, so the bad values include a fraction, one just past the end, one too
    // large for any integer type, and NaN, which makes both n < 1 and n > size false.
    for (double n : {0.0, -1.0, 1.5, double(size + 1), 1e300, double(NAN)}) EXPECT_FALSE(ClassAllLevels::getStrCodeLevel(n)) << n;
}

TEST(BuiltInLevels, EveryLookupHandsOutAFreshDocument) {
    auto a = ClassAllLevels::getStrCodeLevel(1);
    auto b = ClassAllLevels::getStrCodeLevel(1);
    ASSERT_TRUE(a && b);
    // Writes through to the tree of a. If lookups shared one tree, b or the later lookup would
    // read "changed".
    a->root().firstChild("jopa").setAttribute("nameLevel", "changed");
    EXPECT_EQ(nameOf(*b), "Level 1");
    EXPECT_EQ(nameOf(*ClassAllLevels::getStrCodeLevel(1)), "Level 1");
}

TEST(BuiltInLevels, EveryDocumentHasTheSetsStructure) {
    int n = 0;
    for (const rt::XmlDocument& doc : ClassAllLevelsKivu::levelsKivu()) {
        ++n;
        SCOPED_TRACE(n);
        EXPECT_EQ(doc.root().name(), "xml");
        auto levels = LevelDocumentReader::levels(doc);
        // Must stop the test on failure, because levels[0] is indexed below.
        ASSERT_EQ(levels.size(), 1u);
        for (const char* a : {"nameLevel", "nickLevel", "numberLevel", "fon", "alphaKonstruktor", "xKonstruktor",
                              "yKonstruktor", "selectedType", "xL", "yL"})
            EXPECT_TRUE(levels[0].hasAttribute(a)) << a;
        EXPECT_EQ(levels[0].attribute("numberLevel"), "0");
        EXPECT_EQ(levels[0].attribute("nickLevel"), "Player");
        EXPECT_EQ(LevelDocumentReader::lastSetting(doc).firstChild("core").attribute("num"), "1");
    }
}

using BuiltInLevelsCopy = ProgressFixture;

TEST_F(BuiltInLevelsCopy, DeveloperCopyFillsTheSlotsOnceAndClearsTheSwitch) {
    startUp();
    rt::XmlDocument mine = *rt::XmlDocument::parse(R"(<xml><jopa nameLevel="mine"/></xml>)");
    ClassSetDataGame::saveXMLLevelToShara(mine, 2);
    // Slot 2 lies inside the set and must be overwritten. Slot 48 must survive, which holds only
    // while the set has at most 47 documents.
    ClassSetDataGame::saveXMLLevelToShara(mine, 48);

    ClassFlags::isSaveLevelsFromCodeToShara = true;
    // Called for its side effect: with the switch on, a lookup also fills the slots.
    ClassAllLevels::getStrCodeLevel(1);
    EXPECT_FALSE(ClassFlags::isSaveLevelsFromCodeToShara);
    std::vector<rt::XmlDocument> set = ClassAllLevelsKivu::levelsKivu();
    for (std::size_t i = 1; i <= set.size(); ++i) {
        auto slot = ClassSetDataGame::getXMLLevelFromShara(double(i));
        ASSERT_TRUE(slot) << i;
        // Slots count from 1 and the vector from 0, so slot 2 is compared with set[1].
        EXPECT_EQ(nameOf(*slot), nameOf(set[i - 1])) << i;
    }
    EXPECT_EQ(nameOf(*ClassSetDataGame::getXMLLevelFromShara(48)), "mine");

    // The switch is consumed: the next build copies nothing.
    ClassSetDataGame::saveXMLLevelToShara(mine, 1);
    // Another copy would put "Level 1" back into slot 1, whichever number is looked up.
    ClassAllLevels::getStrCodeLevel(2);
    EXPECT_EQ(nameOf(*ClassSetDataGame::getXMLLevelFromShara(1)), "mine");
}
