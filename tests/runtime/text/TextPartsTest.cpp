// The pieces under text fields: UTF-8, input restrictions, the markup subset, format runs.
#include <gtest/gtest.h>

#include "runtime/text/CharRestriction.h"
#include "runtime/text/FormattedText.h"
#include "runtime/text/HtmlText.h"
#include "runtime/text/Utf8.h"

namespace rt {
namespace {

// Well-formed text must survive a round trip through characters of one, two, three and four bytes.
// The faults below test decoding alone.
TEST(Utf8, DecodesValidTextAndReplacesEveryKindOfFault) {
    EXPECT_EQ(Utf8::decode("aЖ€😀"), (std::u32string{U'a', U'Ж', U'€', U'😀'}));
    EXPECT_EQ(Utf8::encode(U"aЖ€😀"), "aЖ€😀");
    struct Case {
        std::string bytes;
        std::u32string text;
    };
    // Each broken sequence, whatever its length, must yield a single U+FFFD: the three bytes ED A0
    // 80 give one mark, not three. A valid character right after the fault is kept, so D0 followed
    // by "a" gives the mark and then "a". That literal is written in two pieces because "a" is a
    // hex digit and would otherwise be read as part of the escape.
    const Case cases[] = {
        {"\xFF", U"\uFFFD"},                     // not a lead byte
        {"\xD0", U"\uFFFD"},                     // cut short at the end
        {"\xD0" "a", U"\uFFFDa"},                // cut short before ASCII
        {"\xC0\xAF", U"\uFFFD"},                 // overlong
        {"\xED\xA0\x80", U"\uFFFD"},             // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},         // past U+10FFFF
        {"\x80x", U"\uFFFDx"},                   // stray continuation
    };
    // The message shows the byte count because the bytes themselves are not valid UTF-8.
    for (const auto& c : cases) EXPECT_EQ(Utf8::decode(c.bytes), c.text) << c.bytes.size();
}

TEST(CharRestriction, PatternsAllowAndExclude) {
    struct Case {
        const char* pattern;
        const char32_t* allowed;
        const char32_t* refused;
    };
    // A leading ^ starts from everything and takes characters away, while a later ^ takes them out
    // of what was allowed before it: "a-z^q" accepts b but refuses q. A hyphen counts as itself
    // only when escaped, and the empty pattern refuses both characters tried on it.
    const Case cases[] = {
        {"0-9", U"059", U"a-"},
        {"A-Za-z", U"aZq", U"1 "},
        {"^0-9", U"a -Ж", U"07"},
        {"a-z^q", U"ab", U"qA"},
        {"0-9\\-", U"5-", U"+"},
        {"А-Яа-яЁё", U"ЖжЁ", U"z"},
        {"", U"", U"a1"},
    };
    for (const auto& c : cases) {
        CharRestriction r(c.pattern);
        // Both walks stop at the terminating zero, so an empty list makes no checks.
        for (const char32_t* p = c.allowed; *p; ++p) EXPECT_TRUE(r.allows(*p)) << c.pattern;
        for (const char32_t* p = c.refused; *p; ++p) EXPECT_FALSE(r.allows(*p)) << c.pattern;
    }
}

TEST(FormattedText, RunsSplitMergeAndFollowEdits) {
    TextFormat base = TextFormat::standard();
    FormattedText t;
    t.assign(U"abcdef", base);
    TextFormat red;
    red.color = 0xFF0000;
    // The end index is exclusive: 2 to 4 colours "cd" and leaves the runs "ab", "cd" and "ef".
    // Index 4 is therefore still black.
    t.applyFormat(2, 4, red);
    ASSERT_EQ(t.runs().size(), 3u);
    EXPECT_EQ(t.formatAt(2).color, 0xFF0000u);
    EXPECT_EQ(t.formatAt(4).color, 0x000000u);

    t.replace(3, 5, U"XYZ", base);  // "abcXYZf": the red run shrinks to "c"
    EXPECT_EQ(t.chars(), U"abcXYZf");
    EXPECT_EQ(t.formatAt(2).color, 0xFF0000u);
    EXPECT_EQ(t.formatAt(3).color, 0x000000u);

    TextFormat black;
    black.color = 0;
    // The end lies far past the seven characters, and the call must accept that as "to the end of
    // the text".
    t.applyFormat(0, 100, black);  // neighbours that became equal merge
    EXPECT_EQ(t.runs().size(), 1u);

    t.replace(0, 100, U"", base);
    EXPECT_TRUE(t.empty());
    // Empty text keeps no run at all, not one run of length zero.
    EXPECT_TRUE(t.runs().empty());
}

TEST(HtmlText, ParsesTheSubsetAndForgivesTheRest) {
    TextFormat base = TextFormat::standard();
    struct Case {
        const char* html;
        const char32_t* text;
    };
    // Paragraphs are joined by one newline with none after the last. The decimal 1046 and the hex
    // 416 name the same letter, hence the double Ж.
    const Case cases[] = {
        {"plain", U"plain"},
        {"a<br>b<br/>c", U"a\nb\nc"},
        {"<p>one</p><p>two</p>", U"one\ntwo"},
        {"1 &lt; 2 &amp;&amp; 3 &gt; 2 &#1046;&#x416;", U"1 < 2 && 3 > 2 ЖЖ"},
        {"a < b", U"a < b"},              // a '<' that opens no tag
        {"<blink>kept</blink>", U"kept"},  // unknown tag, content kept
        {"x</b>y", U"xy"},                 // unmatched close
        {"&bogus; &", U"&bogus; &"},
        {"<font color=\"#FF0000\"", U"<font color=\"#FF0000\""},  // never closed
        {"a<!-- note -->b", U"ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlText::parse(c.html, base).chars(), c.text) << c.html;

    // The attributes mix single quotes, double quotes and no quotes, and the colour takes the 0x
    // form as well as the # form tried above. The size "+4" is relative to the base, so the 16
    // expected below rests on a standard size of 12.
    FormattedText t = HtmlText::parse("<b>B</b><i>I</i><u>U</u><font size='+4' face=\"DejaVu Serif\" color=0x00ff00>F</font><a href='u'>A</a>", base);
    ASSERT_EQ(t.chars(), U"BIUFA");
    EXPECT_EQ(t.formatAt(0).bold, true);
    EXPECT_EQ(t.formatAt(1).italic, true);
    EXPECT_EQ(t.formatAt(1).bold, false);
    EXPECT_EQ(t.formatAt(2).underline, true);
    EXPECT_EQ(t.formatAt(3).size, 16);
    EXPECT_EQ(t.formatAt(3).font, "DejaVu Serif");
    EXPECT_EQ(t.formatAt(3).color, 0x00FF00u);
    EXPECT_EQ(t.formatAt(4).url, "u");

    // Absurd sizes from outside are held to a sane range.
    EXPECT_EQ(HtmlText::parse("<font size=\"99999\">x</font>", base).formatAt(0).size, 500);

    // The markup written by format is not compared as a string. It only has to parse back, over
    // the same base, to the same characters with the same format on each.
    FormattedText back = HtmlText::parse(HtmlText::format(t, base), base);
    EXPECT_EQ(back.chars(), t.chars());
    for (std::size_t i = 0; i < t.length(); ++i) EXPECT_EQ(back.formatAt(i), t.formatAt(i)) << i;
}

}  // namespace
}  // namespace rt
