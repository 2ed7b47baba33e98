// Combo boxes: the drop-down list opens on a press, scrolls past rowCount rows, closes on a choice
// or a press elsewhere; CHANGE only for the user's choice of another row.
#include <gtest/gtest.h>

#include "runtime/controls/ComboBox.h"
#include "runtime/controls/ControlsFixture.h"
#include "runtime/controls/List.h"
#include "runtime/controls/ScrollBar.h"
#include "runtime/display/TextField.h"

using namespace rt;
using controlstest::ControlsTest;
using controlstest::Counter;

namespace {

class Combos : public ControlsTest {
protected:
    std::shared_ptr<ComboBox> backgrounds(double y = 60, const std::string& extra = "") {
        form(R"(<place use="ComboBox" name="bg" x="40" y=")" + std::to_string(y) +
             R"("><param name="width" value="110"/>)" + extra + R"(</place>
                <place use="CheckBox" name="other" x="400" y="300"/>)");
        return get<ComboBox>("bg");
    }
    static void fill(ComboBox& box, int n) {
        for (int i = 1; i <= n; ++i) box.addItem("pic " + std::to_string(i), std::to_string(i));
    }
    std::string shown(ComboBox& box) { return box.getChild<TextField>("label")->text(); }
    // The middle of the drop-down's visible row number `row`.
    Point row(ComboBox& box, int row) { return at(*box.dropdown(), 30, 2 + 18 * row + 9); }
};

TEST_F(Combos, FirstItemIsChosenSilentlyAndCodeSelectsWithoutChange) {
    auto box = backgrounds();
    EXPECT_EQ(box->rowCount(), 6);
    EXPECT_EQ(box->selectedIndex(), -1);
    Counter changes(*box, Event::CHANGE);
    box->setSelectedIndex(2);  // the editor selects before the items exist: nothing to select
    EXPECT_EQ(box->selectedIndex(), -1);
    fill(*box, 5);
    EXPECT_EQ(box->selectedIndex(), 0);
    EXPECT_EQ(shown(*box), "pic 1");
    box->setSelectedIndex(2);
    EXPECT_EQ(box->selectedItem()->data, "3");
    EXPECT_EQ(shown(*box), "pic 3");
    box->setSelectedIndex(-4);
    EXPECT_EQ(box->selectedItem(), nullptr);
    EXPECT_EQ(shown(*box), "");
    EXPECT_EQ(changes.count, 0);
    EXPECT_FALSE(box->isOpen());
    EXPECT_DOUBLE_EQ(box->componentWidth(), 110);
    EXPECT_NEAR(box->getChildByName("button")->getRect(box.get()).right(), 110 - 2, 1);
}

TEST_F(Combos, ChoosingARowClosesTheListAndReportsANewChoiceOnly) {
    auto box = backgrounds();
    fill(*box, 5);
    Counter changes(*box, Event::CHANGE), opens(*box, ComboBox::OPEN), closes(*box, ComboBox::CLOSE);
    click(middle(*box));
    ASSERT_TRUE(box->isOpen());
    auto list = box->dropdown();
    EXPECT_EQ(list->stage(), &runtime.stage());
    EXPECT_EQ(list->parent(), &runtime.stage());  // above everything else
    EXPECT_EQ(list->rowCount(), 5);                // fewer items than rowCount: no empty rows
    EXPECT_FALSE(list->scrollBar()->visible());
    EXPECT_NEAR(list->y(), box->y() + box->componentHeight(), 0.5);
    EXPECT_NEAR(list->componentWidth(), 110, 0.5);
    EXPECT_EQ(list->selectedIndex(), 0);

    click(row(*box, 2));
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(list->stage(), nullptr);
    EXPECT_EQ(box->selectedIndex(), 2);
    EXPECT_EQ(shown(*box), "pic 3");
    EXPECT_EQ(changes.count, 1);

    click(middle(*box));
    click(row(*box, 2));  // the chosen row again: closes, no change
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(opens.count, 2);
    EXPECT_EQ(closes.count, 2);
}

TEST_F(Combos, PressElsewhereOrOnTheBoxClosesWithoutAChoice) {
    auto box = backgrounds();
    fill(*box, 5);
    Counter changes(*box, Event::CHANGE);
    auto other = get<DisplayObject>("other");
    click(middle(*box));
    ASSERT_TRUE(box->isOpen());
    click(middle(*other));  // a press on another control
    EXPECT_FALSE(box->isOpen());
    click(middle(*box));
    click({600, 20});  // a press on the empty stage
    EXPECT_FALSE(box->isOpen());
    click(middle(*box));
    click(middle(*box));  // the box itself toggles
    EXPECT_FALSE(box->isOpen());
    click(middle(*box));
    key(27);  // Escape
    EXPECT_FALSE(box->isOpen());
    click(middle(*box));
    runtime.stage().removeChildren();  // the box leaves the screen: its list goes too
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(runtime.stage().numChildren(), 0);
    EXPECT_EQ(changes.count, 0);
}

TEST_F(Combos, LongListShowsRowCountRowsAndScrollsByWheelAndBar) {
    auto box = backgrounds(60, R"(<param name="rowCount" value="6"/>)");
    fill(*box, 15);
    box->setSelectedIndex(11);
    Counter changes(*box, Event::CHANGE);
    click(middle(*box));
    auto list = box->dropdown();
    EXPECT_EQ(list->rowCount(), 6);
    EXPECT_TRUE(list->scrollBar()->visible());
    EXPECT_EQ(list->scrollPosition(), 6);  // the chosen row is in view
    EXPECT_EQ(list->selectedIndex(), 11);

    wheel(row(*box, 1), 3);  // up three rows; the list stays open
    EXPECT_EQ(list->scrollPosition(), 3);
    EXPECT_TRUE(box->isOpen());
    click(middle(*list->scrollBar()->getChildByName("upArrow")));
    EXPECT_EQ(list->scrollPosition(), 2);
    EXPECT_TRUE(box->isOpen());
    EXPECT_EQ(changes.count, 0);

    click(row(*box, 0));  // "pic 3"
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(box->selectedIndex(), 2);
    EXPECT_EQ(changes.count, 1);

    // Opened again, it starts at the top unless the choice needs scrolling.
    click(middle(*box));
    EXPECT_EQ(box->dropdown()->scrollPosition(), 0);
}

TEST_F(Combos, ListOpensAboveWhenTheScreenHasNoRoomBelow) {
    auto box = backgrounds(420);
    fill(*box, 8);
    click(middle(*box));
    auto list = box->dropdown();
    EXPECT_EQ(list->rowCount(), 6);
    EXPECT_NEAR(list->y() + list->componentHeight(), 420, 0.5);
}

TEST_F(Combos, KeysChooseNeighboursAndDriveTheOpenList) {
    auto box = backgrounds();
    fill(*box, 5);
    Counter changes(*box, Event::CHANGE);
    click(middle(*box));
    click(middle(*box));  // closed again, with the focus
    EXPECT_EQ(runtime.stage().focus(), box.get());
    key(40);  // Down: the next row at once
    EXPECT_EQ(box->selectedIndex(), 1);
    key(38);
    key(38);  // already the first
    EXPECT_EQ(box->selectedIndex(), 0);
    EXPECT_EQ(changes.count, 2);

    click(middle(*box));
    key(40);
    key(40);
    EXPECT_EQ(box->dropdown()->selectedIndex(), 2);
    EXPECT_EQ(box->selectedIndex(), 0);  // only a highlight until Enter
    key(13);
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(box->selectedIndex(), 2);
    EXPECT_EQ(changes.count, 3);
}

TEST_F(Combos, PromptShowsUntilTheUserChoosesAndDisabledBoxStaysShut) {
    auto box = backgrounds(60, R"(<param name="prompt" value="background"/>)");
    fill(*box, 3);
    EXPECT_EQ(box->selectedIndex(), -1);
    EXPECT_EQ(shown(*box), "background");
    box->setEnabled(false);
    click(middle(*box));
    EXPECT_FALSE(box->isOpen());
    box->setEnabled(true);
    click(middle(*box));
    EXPECT_TRUE(box->isOpen());
    box->setEnabled(false);  // disabling closes it
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(box->dropdown()->stage(), nullptr);
}

}  // namespace
