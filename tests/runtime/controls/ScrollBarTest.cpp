// A scroll bar placed beside a text field in the art follows the field and scrolls it.
#include <gtest/gtest.h>

#include "runtime/controls/ControlsFixture.h"
#include "runtime/controls/ScrollBar.h"
#include "runtime/display/TextField.h"

using namespace rt;
using controlstest::ControlsTest;
using controlstest::Counter;

namespace {

class TextScrollBar : public ControlsTest {};

TEST_F(TextScrollBar, BarFollowsTheFieldAndScrollsIt) {
    form(R"(<text name="textCode" x="20" y="20" width="300" height="200" size="11" kind="input" multiline="1"></text>
            <place use="ScrollBar" name="bar" x="322" y="20"><param name="height" value="200"/><param name="scrollTarget" value="textCode"/></place>)");
    auto field = get<TextField>("textCode");
    auto bar = get<ScrollBar>("bar");
    EXPECT_DOUBLE_EQ(bar->componentHeight(), 200);
    EXPECT_NEAR(bar->getChildByName("downArrow")->getRect(bar.get()).bottom(), 200, 0.5);
    EXPECT_EQ(bar->scrollTarget(), field);
    EXPECT_FALSE(bar->scrollable());

    std::string text;
    for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\n";
    field->setText(text);
    runtime.step();  // the bar looks at the field once a frame
    EXPECT_TRUE(bar->scrollable());
    EXPECT_EQ(bar->maxScrollPosition(), field->maxScrollV() - 1);
    EXPECT_EQ(bar->pageSize(), field->bottomScrollV());
    double thumbAtTop = bar->thumbTop();

    Counter scrolls(*bar, ScrollBar::SCROLL);
    wheel(middle(*field), -6);  // the field scrolls itself; the bar follows without a report
    runtime.step();
    EXPECT_EQ(field->scrollV(), 7);
    EXPECT_EQ(bar->scrollPosition(), 6);
    EXPECT_GT(bar->thumbTop(), thumbAtTop);
    EXPECT_EQ(scrolls.count, 0);

    click(middle(*bar->getChildByName("downArrow")));
    EXPECT_EQ(field->scrollV(), 8);
    wheel(middle(*bar), 3);  // the wheel over the bar scrolls the field
    EXPECT_EQ(field->scrollV(), 5);
    EXPECT_EQ(scrolls.count, 2);
    click(at(*bar, 7, 170));  // the track below the thumb: a page down
    EXPECT_EQ(field->scrollV(), 5 + bar->pageSize());
    EXPECT_EQ(scrolls.count, 3);

    field->setText("short");
    runtime.step();
    EXPECT_FALSE(bar->scrollable());
    EXPECT_FALSE(bar->getChildByName("thumb")->visible());
}

}  // namespace
