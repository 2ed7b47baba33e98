// Lists: rows from code, selection by the user's click and keys (CHANGE), scrolling by the wheel and
// the scroll bar (no CHANGE), and the load dialog's way of selecting and showing a remembered row.
#include <gtest/gtest.h>

#include "runtime/controls/ControlsFixture.h"
#include "runtime/controls/List.h"
#include "runtime/controls/ScrollBar.h"

using namespace rt;
using controlstest::ControlsTest;
using controlstest::Counter;

namespace {

class Lists : public ControlsTest {
protected:
    // The load dialog's list: 120 by 100, so 5 rows of 18 show.
    std::shared_ptr<List> levels(int count) {
        form(R"(<place use="List" name="dataTable" x="50" y="40"><param name="width" value="160"/><param name="height" value="94"/></place>)");
        auto list = get<List>("dataTable");
        for (int i = 1; i <= count; ++i) list->addItem("Level " + std::to_string(i), std::to_string(i));
        return list;
    }
    // The middle of the visible row number `row` (0 = the top one).
    Point row(List& list, int row) { return at(list, 30, 2 + 18 * row + 9); }
};

TEST_F(Lists, ClickSelectsARowAndReportsOnlyANewSelection) {
    auto list = levels(3);
    EXPECT_EQ(list->rowCount(), 5);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(list->selectedItem(), nullptr);
    EXPECT_FALSE(list->scrollBar()->visible());  // everything fits
    Counter changes(*list, Event::CHANGE), clicks(*list, List::ITEM_CLICK);

    list->setSelectedIndex(2);
    list->setSelectedIndex(7);  // no such row: nothing selected
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(changes.count, 0);

    click(row(*list, 1));
    ASSERT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(list->selectedItem()->label, "Level 2");
    EXPECT_EQ(list->selectedItem()->data, "2");
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(clicks.count, 1);
    click(row(*list, 1));  // the same row again: a click, no change
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(clicks.count, 2);
    click(row(*list, 4));  // below the last row: nothing
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_EQ(clicks.count, 2);

    // Rows removed around the selection keep it on its row.
    list->removeItemAt(0);
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_EQ(list->selectedItem()->label, "Level 2");
    list->removeItemAt(0);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(changes.count, 1);
}

TEST_F(Lists, RowsShowTheirLabelsAndTheSelectedRowItsLook) {
    auto list = levels(3);
    list->setSelectedIndex(0);
    auto rows = list->getChild<DisplayObjectContainer>("rows");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->numChildren(), 5);
    auto first = std::dynamic_pointer_cast<DisplayObjectContainer>(rows->getChildAt(0));
    EXPECT_TRUE(first->getChildByName("selected")->visible());
    EXPECT_FALSE(rows->getChildAt(3)->visible());  // no fourth row
    // The look spans the list's width (less the insets), not the 100 px it was drawn at.
    EXPECT_NEAR(first->getChildByName("selected")->getRect(list.get()).width, 160 - 4, 0.5);
    move(row(*list, 2));
    auto third = std::dynamic_pointer_cast<DisplayObjectContainer>(rows->getChildAt(2));
    EXPECT_TRUE(third->getChildByName("over")->visible());
    move({600, 400});
    EXPECT_FALSE(third->getChildByName("over")->visible());
}

TEST_F(Lists, WheelAndScrollBarScrollWithoutChange) {
    auto list = levels(20);
    Counter changes(*list, Event::CHANGE);
    auto bar = list->scrollBar();
    ASSERT_TRUE(bar->visible());
    EXPECT_EQ(list->maxScrollPosition(), 15);
    EXPECT_EQ(bar->maxScrollPosition(), 15);
    EXPECT_EQ(bar->pageSize(), 5);

    wheel(row(*list, 2), -3);  // towards the user: down three rows
    EXPECT_EQ(list->scrollPosition(), 3);
    EXPECT_EQ(bar->scrollPosition(), 3);
    wheel(row(*list, 2), 6);
    EXPECT_EQ(list->scrollPosition(), 0);
    wheel(middle(*bar), -300);  // the wheel over the bar scrolls the list too, held at the end
    EXPECT_EQ(list->scrollPosition(), 15);
    click(row(*list, 4));
    EXPECT_EQ(list->selectedItem()->label, "Level 20");
    wheel(row(*list, 0), 300);

    // The arrows: a line each; the track: a page towards the pointer.
    Counter scrolls(*bar, ScrollBar::SCROLL);
    click(middle(*bar->getChildByName("downArrow")));
    EXPECT_EQ(list->scrollPosition(), 1);
    click(middle(*bar->getChildByName("upArrow")));
    EXPECT_EQ(list->scrollPosition(), 0);
    click(middle(*bar->getChildByName("upArrow")));  // at the top: no move, no report
    EXPECT_EQ(scrolls.count, 2);
    Point track = at(*bar, 7, bar->componentHeight() - 20);
    click(track);
    EXPECT_EQ(list->scrollPosition(), 5);
    EXPECT_EQ(scrolls.count, 3);

    // The thumb dragged to the bottom and back to the top.
    Point thumb = at(*bar, 7, bar->thumbTop() + bar->thumbLength() / 2);
    press(thumb);
    move({thumb.x + 20, thumb.y + 400});
    EXPECT_EQ(list->scrollPosition(), 15);
    EXPECT_NEAR(bar->thumbTop() + bar->thumbLength(), bar->getChildByName("downArrow")->y(), 1);
    move({thumb.x, thumb.y - 400});
    release({thumb.x, thumb.y - 400});
    EXPECT_EQ(list->scrollPosition(), 0);
    move({thumb.x, thumb.y + 400});  // released: the thumb no longer follows
    EXPECT_EQ(list->scrollPosition(), 0);
    EXPECT_EQ(changes.count, 1);  // only the click on "Level 20"
}

TEST_F(Lists, ScrollToIndexShowsARememberedRowAsTheLoadDialogDoes) {
    auto list = levels(12);
    list->setSelectedIndex(9);
    list->scrollToIndex(9);
    EXPECT_EQ(list->scrollPosition(), 5);  // the row is the lowest one shown
    list->scrollToIndex(2);
    EXPECT_EQ(list->scrollPosition(), 2);  // the row is the top one shown
    list->scrollToIndex(4);
    EXPECT_EQ(list->scrollPosition(), 2);  // already shown: no move
    list->scrollToIndex(40);
    EXPECT_EQ(list->scrollPosition(), 2);
    list->removeAll();
    EXPECT_EQ(list->scrollPosition(), 0);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_FALSE(list->scrollBar()->visible());
}

TEST_F(Lists, KeysMoveTheSelectionOnceAPressGaveTheListTheFocus) {
    auto list = levels(12);
    Counter changes(*list, Event::CHANGE);
    key(40);
    EXPECT_EQ(list->selectedIndex(), -1);  // no focus yet
    // A press on the scroll bar's arrow focuses the list it belongs to.
    click(middle(*list->scrollBar()->getChildByName("downArrow")));
    EXPECT_EQ(runtime.stage().focus(), list.get());
    key(40);  // Down: the first row
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_EQ(list->scrollPosition(), 0);
    key(35);  // End
    EXPECT_EQ(list->selectedIndex(), 11);
    EXPECT_EQ(list->scrollPosition(), 7);
    key(33);  // Page Up
    EXPECT_EQ(list->selectedIndex(), 6);
    key(38);  // Up
    EXPECT_EQ(list->selectedIndex(), 5);
    EXPECT_EQ(list->scrollPosition(), 5);
    key(36);  // Home
    EXPECT_EQ(list->selectedIndex(), 0);
    key(36);  // no change
    EXPECT_EQ(changes.count, 5);
    list->setEnabled(false);
    key(40);
    click(row(*list, 2));
    EXPECT_EQ(list->selectedIndex(), 0);
    EXPECT_EQ(changes.count, 5);
}

}  // namespace
