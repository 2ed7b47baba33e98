// Text, formats, measuring and the box of text fields (no window involved).
#include <gtest/gtest.h>

#include "runtime/display/TextField.h"
#include "runtime/text/TextFieldTestUtil.h"

namespace rt {
namespace {

// Sets text, formats and box sizes on a lone TextField and reads back what the layout makes of
// them. Measurements follow at once from the current text, formats and box, with no frame or
// redraw needed in between. Text sits 2 pixels inside the box on every side, which is where the 4
// in several checks comes from. Sizes that depend on glyph widths are compared with each other or
// with a range, while line counts and scroll positions that follow from the text alone are exact.
// Format ranges leave out their end index.
TEST(TextFieldText, SetAndGetRoundTripsUtf8AndNormalisesLineBreaks) {
    TextField f;
    EXPECT_EQ(f.text(), "");
    f.setText("Уровень 7: «сыр»");
    EXPECT_EQ(f.text(), "Уровень 7: «сыр»");
    EXPECT_EQ(f.length(), 16);  // code points, not bytes

    // The pair \r\n must become one break, not two, while a lone \r counts as a break of its own.
    f.setText("a\r\nb\rc\nd");
    EXPECT_EQ(f.text(), "a\nb\nc\nd");

    f.setText("1000");
    f.appendText(" pts");
    EXPECT_EQ(f.text(), "1000 pts");
}

TEST(TextFieldText, MalformedUtf8BecomesReplacementCharacters) {
    TextField f;
    // 0xC3 opens a two-byte sequence that never gets its second byte, and 0xFF is not valid
    // anywhere in UTF-8. Each becomes its own U+FFFD (EF BF BD), and the characters around them
    // survive.
    f.setText(std::string("ok\xC3") + "\xFF" + "!");
    EXPECT_EQ(f.text(), "ok\xEF\xBF\xBD\xEF\xBF\xBD!");
    EXPECT_GT(f.textWidth(), 0);
}

TEST(TextFieldText, DefaultsAreDejaVuSans12BlackInA100By100Box) {
    TextField f;
    const TextFormat& d = f.defaultTextFormat();
    EXPECT_EQ(d.font, "DejaVu Sans");
    EXPECT_EQ(d.size, 12);
    EXPECT_EQ(d.color, 0x000000u);
    EXPECT_EQ(f.boxWidth(), 100);
    EXPECT_EQ(f.boxHeight(), 100);
    EXPECT_EQ(f.type(), TextFieldType::Dynamic);
    EXPECT_EQ(f.kind(), DisplayKind::Text);
    EXPECT_EQ(f.className(), "TextField");
}

TEST(TextFieldMeasure, TextWidthGrowsWithTextAndFontSize) {
    TextField f;
    EXPECT_EQ(f.textWidth(), 0);
    EXPECT_EQ(f.textHeight(), 0);
    // Even an empty field counts one line, although its measured width and height are 0.
    EXPECT_EQ(f.numLines(), 1);

    f.setText("Привет, крысы");
    double cyr = f.textWidth();
    EXPECT_GT(cyr, 40);
    EXPECT_GT(f.textHeight(), 10);
    EXPECT_LT(f.textHeight(), 20);

    f.setText("Привет, крысы и сыр");
    EXPECT_GT(f.textWidth(), cyr);

    TextFormat big;
    big.size = 24;
    // Without a range the format goes to all the text already there. It sets only the size, so the
    // growth in height comes from that alone.
    f.setTextFormat(big);
    EXPECT_GT(f.textHeight(), 25);
}

TEST(TextFieldMeasure, BoldAndLetterSpacingWiden) {
    TextField f;
    f.setText("Score");
    double plain = f.textWidth();
    TextFormat b;
    b.bold = true;
    f.setTextFormat(b);
    double bold = f.textWidth();
    EXPECT_GT(bold, plain);
    // Only the spacing is set here, so the text stays bold and the comparison has to start from
    // the bold width.
    TextFormat s;
    s.letterSpacing = 3;
    f.setTextFormat(s);
    // Five letters at 3 pixels add 15. The tolerance also admits 12, the sum if the last letter
    // gets no gap behind it.
    EXPECT_NEAR(f.textWidth(), bold + 5 * 3, 3.5);
}

TEST(TextFieldLines, LineBreaksAndWrappingCountLines) {
    struct Case {
        const char* text;
        bool wordWrap;
        double width;
        int minLines, maxLines;
    };
    // The same sentence appears with and without wrapping at width 60: a narrow box alone breaks
    // nothing. Wrapped cases allow a range of lines because the glyph widths decide where they
    // break.
    const Case cases[] = {
        {"one line", false, 100, 1, 1},
        {"first\nsecond\nthird", false, 100, 3, 3},
        {"first\n", false, 100, 2, 2},  // a trailing break opens an empty line
        {"the quick brown fox jumps over the lazy rat", false, 60, 1, 1},
        {"the quick brown fox jumps over the lazy rat", true, 60, 5, 9},
        {"averyveryverylongwordwithoutanyblanks", true, 60, 2, 6},  // long words break anywhere
    };
    for (const auto& c : cases) {
        TextField f;
        f.setMultiline(true);
        f.setWordWrap(c.wordWrap);
        f.setBoxSize(c.width, 200);
        f.setText(c.text);
        EXPECT_GE(f.numLines(), c.minLines) << c.text;
        EXPECT_LE(f.numLines(), c.maxLines) << c.text;
        if (c.wordWrap) {
            // A wrapped line has the box width less the two margins to fill, so 56 of 60, with
            // half a pixel allowed for rounding.
            EXPECT_LE(f.textWidth(), c.width - 4 + 0.5) << c.text;
        }
    }
}

TEST(TextFieldLines, NarrowingAWrappedBoxAddsLines) {
    TextField f;
    f.setWordWrap(true);
    f.setBoxSize(400, 100);
    f.setText("Click the link to play this level and share it");
    int wide = f.numLines();
    // Only the width changes and the text is not set again, so the box setter itself must lead to
    // a new layout. Wrapping works here without the multiline flag.
    f.setBoxWidth(80);
    EXPECT_GT(f.numLines(), wide);
}

TEST(TextFieldAutoSize, BoxFollowsTextAndKeepsTheChosenEdge) {
    struct Case {
        TextFieldAutoSize mode;
        double keptEdge;  // 0 left, 0.5 middle, 1 right
    };
    for (auto c : {Case{TextFieldAutoSize::Left, 0}, Case{TextFieldAutoSize::Center, 0.5}, Case{TextFieldAutoSize::Right, 1}}) {
        TextField f;
        f.setX(100);
        f.setY(20);
        f.setBoxSize(100, 50);
        // The x that must stay put, taken from the box before it is fitted: 100 for left, 100 +
        // 100 * 0.5 = 150 for center and 200 for right.
        double edge = 100 + 100 * c.keptEdge;
        f.setAutoSize(c.mode);
        f.setText(" + ");
        EXPECT_NEAR(f.boxWidth(), f.textWidth() + 4, 1e-9);
        EXPECT_NEAR(f.boxHeight(), f.textHeight() + 4, 1e-9);
        // As the box shrinks from 100, x has to move right by the matching share of the
        // difference: none, half or all of it.
        EXPECT_NEAR(f.x() + f.boxWidth() * c.keptEdge, edge, 1e-9);
        EXPECT_EQ(f.y(), 20);

        double narrow = f.boxWidth();
        // A second text starts from a box that is already fitted. The edge must still be the first
        // one, so repeated updates do not make the field drift.
        f.setText("a much longer text than before");
        EXPECT_GT(f.boxWidth(), narrow);
        EXPECT_NEAR(f.x() + f.boxWidth() * c.keptEdge, edge, 1e-9);
        // The bounds are the box, seen through the transform.
        EXPECT_NEAR(f.width(), f.boxWidth(), 1e-9);
    }
}

TEST(TextFieldAutoSize, WrappedFieldKeepsWidthAndGrowsDown) {
    TextField f;
    f.setWordWrap(true);
    // The height of 10 is too small for even one line with its margins, so the box has to grow.
    // With wrapping on, the width is given and only the height follows the text.
    f.setBoxSize(80, 10);
    f.setAutoSize(TextFieldAutoSize::Left);
    f.setText("words that will certainly not fit on a single line");
    EXPECT_EQ(f.boxWidth(), 80);
    EXPECT_GT(f.numLines(), 2);
    EXPECT_NEAR(f.boxHeight(), f.textHeight() + 4, 1e-9);
}

TEST(TextFieldAutoSize, ScaledFieldShowsBoxTimesScale) {
    TextField f;
    f.setBoxSize(80, 34);
    f.setScaleX(0.7);
    f.setScaleY(0.8);
    // 80 * 0.7 = 56 and 34 * 0.8 = 27.2. Scaling changes the outer size only, and the box keeps
    // its own measure.
    EXPECT_NEAR(f.width(), 56, 1e-9);
    EXPECT_NEAR(f.height(), 27.2, 1e-9);
    EXPECT_EQ(f.boxWidth(), 80);
    auto b = f.localBounds(true);
    ASSERT_TRUE(b);
    EXPECT_EQ(*b, (Rectangle{0, 0, 80, 34}));
    // Hit tests use unscaled local coordinates, so x = 79 hits although the field appears only 56
    // wide. The right edge is exclusive: 80 already misses.
    EXPECT_TRUE(f.hitTestLocal(79, 33, true));
    EXPECT_FALSE(f.hitTestLocal(80, 10, true));
    EXPECT_FALSE(f.hitTestLocal(-1, 10, true));
}

TEST(TextFieldFormat, RangeFormatsApplyOnlyTheirMembers) {
    TextField f;
    f.setText("level link here");
    TextFormat link;
    link.underline = true;
    link.size = 11;
    link.color = 0x0000FF;
    // Covers "link" at 6 to 9. Members left unset in the format do not touch the characters, which
    // is why the font below is still the default.
    f.setTextFormat(link, 6, 10);

    TextFormat inside = f.getTextFormat(6, 10);
    EXPECT_EQ(inside.underline, true);
    EXPECT_EQ(inside.size, 11);
    EXPECT_EQ(inside.color, 0x0000FFu);
    EXPECT_EQ(inside.font, "DejaVu Sans");  // untouched member kept

    TextFormat before = f.getTextFormat(0, 5);
    EXPECT_EQ(before.underline, false);
    EXPECT_EQ(before.size, 12);

    // Across the border the differing members are unset, the shared ones kept.
    TextFormat mixed = f.getTextFormat(4, 8);
    EXPECT_FALSE(mixed.size.has_value());
    EXPECT_FALSE(mixed.color.has_value());
    EXPECT_EQ(mixed.font, "DejaVu Sans");

    // end < 0: the single character at begin.
    TextFormat bold;
    bold.bold = true;
    f.setTextFormat(bold, 0);
    EXPECT_EQ(f.getTextFormat(0).bold, true);
    EXPECT_EQ(f.getTextFormat(1).bold, false);

    // Out-of-range indices are clamped, not trusted.
    f.setTextFormat(bold, 12, 500);
    EXPECT_EQ(f.getTextFormat(14).bold, true);
    EXPECT_EQ(f.text(), "level link here");
}

TEST(TextFieldFormat, DefaultFormatShapesNewTextNotOldText) {
    TextField f;
    f.setText("old");
    TextFormat red;
    red.color = 0xFF0000;
    f.setDefaultTextFormat(red);
    EXPECT_EQ(f.getTextFormat(0).color, 0x000000u);
    EXPECT_EQ(f.defaultTextFormat().font, "DejaVu Sans");  // a partial default keeps the rest
    // Appended characters take the default format of this moment, so red begins at index 3 while
    // the first three stay black.
    f.appendText("new");
    EXPECT_EQ(f.getTextFormat(3).color, 0xFF0000u);
    f.setText("all new");
    // Without arguments the format covers the whole text, and a colour is present only if all
    // characters share it.
    EXPECT_EQ(f.getTextFormat().color, 0xFF0000u);
}

TEST(TextFieldFormat, TextColorReadsTheFirstCharacterAndRecoloursAll) {
    TextField f;
    EXPECT_EQ(f.textColor(), 0x000000u);
    f.setText("1234");
    TextFormat c;
    c.color = 0xFFCC00;
    f.setTextFormat(c);
    EXPECT_EQ(f.textColor(), 0xFFCC00u);  // art colours read back

    // Unlike setTextFormat, this also changes the default format, so the text set afterwards comes
    // out green too.
    f.setTextColor(0x00FF00);
    EXPECT_EQ(f.getTextFormat().color, 0x00FF00u);
    f.setText("5678");
    EXPECT_EQ(f.textColor(), 0x00FF00u);
}

TEST(TextFieldHtml, LinkMarkupGivesFormatsAndPlainText) {
    TextField f;
    f.setHtmlText("<font color=\"#0000FF\" size=\"11\"><u><a href=\"http://x.test/l?id=5\">http://x.test/l?id=5</a></u></font>");
    EXPECT_EQ(f.text(), "http://x.test/l?id=5");
    // A member would be unset if any characters differed in it, so the checks below also prove
    // that the markup covers the text from end to end.
    TextFormat all = f.getTextFormat();
    EXPECT_EQ(all.color, 0x0000FFu);
    EXPECT_EQ(all.size, 11);
    EXPECT_EQ(all.underline, true);
    EXPECT_EQ(all.url, "http://x.test/l?id=5");

    // The markup read back parses into the same text and formats.
    TextField g;
    // The comparison is by text and format, not by markup, so the markup read back may be written
    // differently from the one put in.
    g.setHtmlText(f.htmlText());
    EXPECT_EQ(g.text(), f.text());
    EXPECT_EQ(g.getTextFormat(), all);
}

TEST(TextFieldScroll, LongDocumentScrollsAndClamps) {
    TextField f;
    f.setMultiline(true);
    f.setBoxSize(300, 100);
    std::string doc = "<xml>\n";
    for (int i = 0; i < 500; ++i) doc += "  <body name=\"t_doska\" x=\"" + std::to_string(i) + "\" y=\"10\"/>\n";
    doc += "</xml>";
    f.setText(doc);
    // One opening line, 500 bodies and the closing tag. The last line has no break, so no empty
    // line follows it.
    EXPECT_EQ(f.numLines(), 502);
    EXPECT_EQ(f.scrollV(), 1);
    // Scroll positions count lines from 1, so at the top the last visible line is also the number
    // of lines that fit.
    int visible = f.bottomScrollV();
    EXPECT_GT(visible, 3);
    EXPECT_LT(visible, 10);
    EXPECT_EQ(f.maxScrollV(), 502 - visible + 1);
    f.setScrollV(100000);
    EXPECT_EQ(f.scrollV(), f.maxScrollV());
    f.setScrollV(-3);
    EXPECT_EQ(f.scrollV(), 1);

    // Everything fits now, so the only position left is 1.
    f.setText("short");
    EXPECT_EQ(f.maxScrollV(), 1);
    EXPECT_EQ(f.scrollV(), 1);
}

}  // namespace
}  // namespace rt
