// Check boxes and radio buttons: labels from the art, CHANGE only from the user's clicks.
#include <gtest/gtest.h>

#include "runtime/controls/ControlsFixture.h"
#include "runtime/controls/CheckBox.h"
#include "runtime/controls/RadioButton.h"
#include "runtime/controls/RadioButtonGroup.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

using namespace rt;
using controlstest::ControlsTest;
using controlstest::Counter;

namespace {

// Sets check boxes and radio buttons both from code and by simulated pointer gestures, and checks
// that state follows either way while CHANGE follows the user's clicks alone. Each test places its
// own form, fetches the controls by name and only then attaches counters, so selections made by
// the art are not counted. The counts are running totals within a test, so each expectation
// depends on the gestures before it. Radio buttons are also checked through their group, which is
// looked up by name.
class LabelButtons : public ControlsTest {};

TEST_F(LabelButtons, CheckBoxTogglesOnTheUsersClickOnlyAndReportsEachClick) {
    form(R"(<place use="CheckBox" name="mirrorShape" x="20" y="20"><param name="label" value="mirror"/></place>
            <place use="CheckBox" name="moveL" x="20" y="60"><param name="label" value="move level"/><param name="selected" value="true"/></place>)");
    auto mirror = get<CheckBox>("mirrorShape");
    auto moveL = get<CheckBox>("moveL");
    EXPECT_EQ(mirror->label(), "mirror");
    EXPECT_EQ(mirror->getChild<TextField>("label")->text(), "mirror");
    EXPECT_FALSE(mirror->selected());
    EXPECT_TRUE(moveL->selected());
    EXPECT_EQ(moveL->className(), "CheckBox");

    Counter changes(*mirror, Event::CHANGE);
    Counter other(*moveL, Event::CHANGE);
    mirror->setSelected(true);
    // Selecting and deselecting covers both directions and leaves the box clear, so the first
    // click below has to tick it.
    mirror->setSelected(false);
    mirror->setLabel("mirror it");
    EXPECT_EQ(changes.count, 0);

    click(middle(*mirror->getChildByName("box")));
    EXPECT_TRUE(mirror->selected());
    EXPECT_EQ(changes.count, 1);
    // The label is part of the control: a click on its text flips the box back.
    auto label = mirror->getChild<TextField>("label");
    // The point is in the label's own coordinates, near its left edge where the text starts.
    click(at(*label, 5, 8));
    EXPECT_FALSE(mirror->selected());
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(other.count, 0);

    // A press on the box released elsewhere is no click.
    press(middle(*mirror));
    release({400, 400});
    EXPECT_FALSE(mirror->selected());
    EXPECT_EQ(changes.count, 2);
}

TEST_F(LabelButtons, DisabledCheckBoxIgnoresTheUserButTakesCodesValue) {
    form(R"(<place use="CheckBox" name="box" x="20" y="20"><param name="enabled" value="false"/></place>)");
    auto box = get<CheckBox>("box");
    EXPECT_FALSE(box->enabled());
    Counter changes(*box, Event::CHANGE);
    click(middle(*box));
    EXPECT_FALSE(box->selected());
    // Disabling blocks only the pointer; the setter still works, and the box's frame then has to
    // show both facts at once.
    box->setSelected(true);
    EXPECT_TRUE(box->selected());
    EXPECT_EQ(box->getChild<MovieClip>("box")->currentLabel(), "selectedDisabled");
    box->setEnabled(true);
    click(middle(*box));
    EXPECT_FALSE(box->selected());
    // The single event comes from the last click, which cleared the value set by code. Neither the
    // click while disabled nor setSelected(true) adds to it.
    EXPECT_EQ(changes.count, 1);
}

TEST_F(LabelButtons, BoxShowsThePointerAndTheState) {
    form(R"(<place use="CheckBox" name="box" x="20" y="20"/>)");
    auto box = get<CheckBox>("box");
    auto look = box->getChild<MovieClip>("box");
    EXPECT_EQ(look->currentLabel(), "up");
    move(middle(*look));
    EXPECT_EQ(look->currentLabel(), "over");
    press(middle(*look));
    // Pressing alone does not toggle: the look is still the unselected "down". The selection flips
    // on release, and since the pointer is still there the next look is "selectedOver".
    EXPECT_EQ(look->currentLabel(), "down");
    release(middle(*look));
    EXPECT_EQ(look->currentLabel(), "selectedOver");
    move({500, 400});
    EXPECT_EQ(look->currentLabel(), "selectedUp");
}

TEST_F(LabelButtons, RadioButtonsOfAGroupSelectOneAndReportTheUsersChoice) {
    // The editor panel's tabs, and a background radio button of a group of its own.
    form(R"(<place use="RadioButton" name="Dyn" x="10" y="10"><param name="label" value="Dyn"/><param name="groupName" value="tabs"/><param name="selected" value="1"/></place>
            <place use="RadioButton" name="Stat" x="10" y="40"><param name="label" value="Stat"/><param name="groupName" value="tabs"/><param name="value" value="static"/></place>
            <place use="RadioButton" name="Joint" x="10" y="70"><param name="label" value="Joint"/><param name="groupName" value="tabs"/></place>
            <place use="RadioButton" name="fon_1" x="200" y="10"><param name="label" value="1"/><param name="groupName" value="fons"/></place>)");
    auto dyn = get<RadioButton>("Dyn");
    auto stat = get<RadioButton>("Stat");
    auto joint = get<RadioButton>("Joint");
    auto fon = get<RadioButton>("fon_1");
    auto tabs = RadioButtonGroup::get("tabs");
    ASSERT_EQ(dyn->group(), tabs);
    // Three, not four: fon_1 names another group.
    EXPECT_EQ(tabs->numRadioButtons(), 3);
    EXPECT_EQ(tabs->selection(), dyn);
    EXPECT_EQ(fon->groupName(), "fons");

    Counter dynChanges(*dyn, Event::CHANGE), statChanges(*stat, Event::CHANGE), groupChanges(*tabs, Event::CHANGE);
    Counter fonChanges(*fon, Event::CHANGE);
    // Selecting joint also clears dyn, the art's choice, and that knock-on change must be as
    // silent as the direct one.
    joint->setSelected(true);  // code: no events
    EXPECT_TRUE(joint->selected());
    EXPECT_FALSE(dyn->selected());
    EXPECT_EQ(dynChanges.count + groupChanges.count, 0);

    click(middle(*stat));
    EXPECT_TRUE(stat->selected());
    EXPECT_FALSE(joint->selected());
    EXPECT_EQ(tabs->selection(), stat);
    // The data comes from the button's "value" parameter, "static", and not from its label,
    // "Stat".
    EXPECT_EQ(tabs->selectedData(), "static");
    EXPECT_EQ(statChanges.count, 1);
    EXPECT_EQ(groupChanges.count, 1);
    EXPECT_FALSE(fon->selected());  // another group

    // Unlike a check box, a selected radio button is not cleared by a second click, so neither the
    // button nor the group reports anything.
    click(middle(*stat));  // already selected: nothing changes
    EXPECT_EQ(statChanges.count, 1);
    EXPECT_EQ(groupChanges.count, 1);

    click(middle(*fon));
    EXPECT_TRUE(fon->selected());
    // Each group keeps its own selection, so choosing in "fons" leaves "tabs" on stat and its
    // event count at 1.
    EXPECT_TRUE(stat->selected());
    EXPECT_EQ(fonChanges.count, 1);
    EXPECT_EQ(groupChanges.count, 1);

    // Deselected by code, the group has no selection; the pressed button is the event's target.
    Event* seen = nullptr;
    EventDispatcher* target = nullptr;
    // The event pointer serves only as a sign that the listener ran and is not read after the
    // dispatch; the target is copied out during it for the comparison below.
    dyn->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) { seen = &e, target = e.target(); });
    stat->setSelected(false);
    EXPECT_EQ(tabs->selection(), nullptr);
    click(middle(*dyn));
    EXPECT_TRUE(seen);
    EXPECT_EQ(target, dyn.get());
    // This is dyn's first event: it was deselected earlier by code, which reports nothing, and is
    // now chosen by a click while the group is empty.
    EXPECT_EQ(dynChanges.count, 1);
}

}  // namespace
