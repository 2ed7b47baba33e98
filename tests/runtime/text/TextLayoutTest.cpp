// Paragraph layout: reuse across edits, alignment over paragraphs, geometry queries.
#include <gtest/gtest.h>

#include "runtime/text/TextLayout.h"

namespace rt {
namespace {

FormattedText plain(const std::u32string& s) {
    FormattedText t;
    t.assign(s, TextFormat::standard());
    return t;
}

TEST(TextLayout, EditsLayOutOnlyTheParagraphsTheyTouch) {
    std::u32string doc;
    for (int i = 0; i < 300; ++i) doc += U"  <body name=\"t_doska\"/>\n";
    const TextFormat base = TextFormat::standard();
    TextLayout l;
    FormattedText t = plain(doc);
    l.build(t, base, -1);
    EXPECT_EQ(l.lastBuildWork(), 301);
    EXPECT_EQ(l.lineCount(), 301);

    t.replace(100, 100, U"x", base);  // typing inside one line
    l.build(t, base, -1);
    EXPECT_EQ(l.lastBuildWork(), 1);
    t.replace(210, 210, U"\n", base);  // Enter splits a paragraph in two
    l.build(t, base, -1);
    EXPECT_EQ(l.lastBuildWork(), 2);
    EXPECT_EQ(l.lineCount(), 302);
    TextFormat red;
    red.color = 0xFF0000;
    t.applyFormat(0, 3, red);  // a format in the first paragraph
    l.build(t, base, -1);
    EXPECT_EQ(l.lastBuildWork(), 1);
    l.build(t, base, 200);  // a new wrap width touches everything
    EXPECT_EQ(l.lastBuildWork(), 302);
}

TEST(TextLayout, UnwrappedAlignmentHoldsAcrossParagraphs) {
    for (auto align : {TextFormat::Align::Left, TextFormat::Align::Center, TextFormat::Align::Right}) {
        TextFormat base = TextFormat::standard();
        base.align = align;
        FormattedText t;
        t.assign(U"a much longer first line\nshort", base);
        TextLayout l;
        l.build(t, base, -1);
        ASSERT_EQ(l.lineCount(), 2);
        const auto& wide = l.lines()[0];
        const auto& narrow = l.lines()[1];
        double f = align == TextFormat::Align::Left ? 0 : align == TextFormat::Align::Center ? 0.5 : 1;
        EXPECT_NEAR(wide.left, 0, 0.01);
        EXPECT_NEAR(narrow.left, (l.width() - narrow.width) * f, 0.01);
        // The caret before "short" stands where its line starts.
        EXPECT_NEAR(l.caretRect(25).x, narrow.left, 0.01);
        EXPECT_EQ(l.caretIndexAt(narrow.left + 0.5, narrow.top + 1), 25u);
    }
}

TEST(TextLayout, LeadingSeparatesParagraphsAndGapsHoldNoCharacter) {
    TextFormat base = TextFormat::standard();
    base.leading = 10;
    FormattedText t;
    t.assign(U"ab\ncd", base);
    TextLayout l;
    l.build(t, base, -1);
    ASSERT_EQ(l.lineCount(), 2);
    const auto& a = l.lines()[0];
    const auto& b = l.lines()[1];
    EXPECT_NEAR(b.top, a.top + a.height + 10, 0.01);
    EXPECT_NEAR(l.height(), b.top + b.height, 0.01);
    double gap = a.top + a.height + 5;
    EXPECT_FALSE(l.charAt(2, gap).has_value());
    EXPECT_EQ(l.charAt(2, b.top + 2), std::optional<std::size_t>(3));
    EXPECT_EQ(l.caretIndexAt(-50, 1e6), 3u);   // below everything: the last line, at its start
    EXPECT_EQ(l.caretIndexAt(1e6, -50), 2u);   // above: the first line, at its end
    // Selecting across the break covers the break too, so the lines read as one selection.
    auto rects = l.rangeRects(1, 4);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_NEAR(rects[1].x, a.left + a.width, 0.01);
}

TEST(TextLayout, EmptyTextStillHasALineForTheCaret) {
    TextFormat base = TextFormat::standard();
    base.size = 20;
    TextLayout l;
    l.build(FormattedText{}, base, -1);
    EXPECT_EQ(l.width(), 0);
    EXPECT_EQ(l.height(), 0);
    ASSERT_EQ(l.lineCount(), 1);
    EXPECT_GT(l.lines()[0].height, 20);
    EXPECT_GT(l.caretRect(0).height, 20);
    EXPECT_EQ(l.caretIndexAt(30, 30), 0u);
    EXPECT_FALSE(l.charAt(0, 5).has_value());
}

}  // namespace
}  // namespace rt
