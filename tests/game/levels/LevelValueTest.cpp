// Reading numbers out of level documents, which come from players.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/services/XmlDocument.h"
#include "src/levels/LevelValue.h"

namespace {

rt::XmlElement bodyOf(rt::XmlDocument& doc) { return doc.root(); }

// For well-formed literals only, as the result is used without a check.
rt::XmlDocument parse(const char* text) { return *rt::XmlDocument::parse(text); }

}  // namespace

// The whole text has to be one plain decimal number, with spaces allowed around it. Blank text
// counts as 0, not as an error. Spellings the C library would accept, such as 0x10 and inf, are
// refused, and 1e999, too large for a double, gives NaN instead of infinity.
TEST(LevelValue, NumberTexts) {
    struct Case {
        const char* text;
        double value;  // NaN: not a number
    } cases[] = {
        {"", 0},          {"   ", 0},       {"12", 12},        {"-12.5", -12.5}, {" 7 ", 7},
        {"+3", 3},        {".5", 0.5},      {"5.", 5},         {"1e3", 1000},    {"2E-1", 0.2},
        {"abc", NAN},     {"12px", NAN},    {"0x10", NAN},     {"NaN", NAN},     {"inf", NAN},
        {"Infinity", NAN}, {"1e999", NAN},  {"-", NAN},        {"1e", NAN},      {"1 2", NAN},
    };
    for (const Case& c : cases) {
        double v = LevelValue::number(c.text);
        // NaN is unequal even to itself, so these rows cannot go through the comparison below.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(v)) << '"' << c.text << '"';
        else
            EXPECT_DOUBLE_EQ(v, c.value) << '"' << c.text << '"';
    }
}

TEST(LevelValue, PhysicValuesReplaceTheKindsDefaultOnlyWithNumbersOfAtLeastZero) {
    auto doc = parse(R"(<body density="-1" friction="0" restitution="abc" a="0.5"/>)");
    rt::XmlElement e = bodyOf(doc);
    EXPECT_EQ(LevelValue::physicValue(e, "density", 1), 1);        // negative keeps the default
    EXPECT_EQ(LevelValue::physicValue(e, "friction", 0.5), 0);     // 0 replaces
    EXPECT_EQ(LevelValue::physicValue(e, "restitution", 0.3), 0.3);  // not a number keeps
    EXPECT_EQ(LevelValue::physicValue(e, "a", 1), 0.5);
    // Absence therefore differs from a bad value: abc keeps the default, while a missing attribute
    // replaces a default of 1 by 0.
    EXPECT_EQ(LevelValue::physicValue(e, "missing", 1), 0);        // absent reads 0: static body
}

// A negative damping is passed over as well: -0.1 returns false and leaves the caller's variable
// alone.
TEST(LevelValue, DampingsAreTakenUnlessAbsentEmptyOrUnset) {
    auto doc = parse(R"(<body a="-0.1" b="undefined" c="" d="0" e="2.1" f="x"/>)");
    rt::XmlElement e = bodyOf(doc);
    struct Case {
        const char* name;
        bool taken;
        double value;
    } cases[] = {{"a", false, 9}, {"b", false, 9}, {"c", false, 9}, {"missing", false, 9},
                 {"d", true, 0},  {"e", true, 2.1}};
    for (const Case& c : cases) {
        // 9 occurs in none of the attributes, so finding it afterwards proves that nothing was
        // written.
        double v = 9;
        EXPECT_EQ(LevelValue::damping(e, c.name, &v), c.taken) << c.name;
        EXPECT_DOUBLE_EQ(v, c.value) << c.name;
    }
    double v = 9;
    EXPECT_TRUE(LevelValue::damping(e, "f", &v));  // taken, and left for the body to refuse
    EXPECT_TRUE(std::isnan(v));
}

TEST(LevelValue, RoundingAndShortestText) {
    EXPECT_EQ(LevelValue::roundHalfUp(12.5), 13);
    // Halves go towards positive infinity, so -12.5 gives -12, where std::round would give -13.
    EXPECT_EQ(LevelValue::roundHalfUp(-12.5), -12);
    EXPECT_EQ(LevelValue::roundHalfUp(-12.6), -13);
    EXPECT_EQ(LevelValue::shortestText(0.1), "0.1");
    EXPECT_EQ(LevelValue::shortestText(2), "2");
    // The sign of a negative zero is dropped.
    EXPECT_EQ(LevelValue::shortestText(-0.0), "0");
    // Compared exactly: the text has to carry enough digits to give back the same double.
    EXPECT_EQ(LevelValue::number(LevelValue::shortestText(1.0 / 3)), 1.0 / 3);
}
