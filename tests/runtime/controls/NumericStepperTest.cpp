// Numeric steppers: snapping and clamping to the art's range and step, and CHANGE only from the
// user's arrows, keys and typing.
#include <gtest/gtest.h>

#include "runtime/controls/ControlsFixture.h"
#include "runtime/controls/NumericStepper.h"
#include "runtime/controls/PressRepeat.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"

using namespace rt;
using controlstest::ControlsTest;
using controlstest::Counter;

namespace {

class Steppers : public ControlsTest {
protected:
    // A damping field of the editor's panel: -0.1 stands for "not set".
    std::shared_ptr<NumericStepper> damping() {
        form(R"(<place use="NumericStepper" name="l_damp" x="100" y="100">
                  <param name="minimum" value="-0.1"/><param name="maximum" value="10"/>
                  <param name="stepSize" value="0.1"/><param name="value" value="-0.1"/><param name="width" value="70"/>
                </place>
                <place use="NumericStepper" name="widthShape" x="100" y="200">
                  <param name="minimum" value="1"/><param name="maximum" value="700"/><param name="value" value="40"/>
                </place>)");
        return get<NumericStepper>("l_damp");
    }
    Point up(NumericStepper& s) { return middle(*s.getChildByName("upArrow")); }
    Point down(NumericStepper& s) { return middle(*s.getChildByName("downArrow")); }
};

TEST_F(Steppers, ArtGivesRangeStepAndValueAndMinusPointOneShows) {
    auto s = damping();
    EXPECT_DOUBLE_EQ(s->minimum(), -0.1);
    EXPECT_DOUBLE_EQ(s->maximum(), 10);
    EXPECT_DOUBLE_EQ(s->stepSize(), 0.1);
    EXPECT_DOUBLE_EQ(s->value(), -0.1);
    EXPECT_EQ(s->textField()->text(), "-0.1");
    EXPECT_EQ(s->className(), "NumericStepper");
    // Laid out for the width the art asks: the arrows stand at the right end, the box grew.
    EXPECT_DOUBLE_EQ(s->componentWidth(), 70);
    auto arrow = s->getChildByName("upArrow");
    EXPECT_NEAR(arrow->getRect(s.get()).right(), 70 - 2, 1);
    EXPECT_GT(s->textField()->boxWidth(), 45);
    EXPECT_DOUBLE_EQ(get<NumericStepper>("widthShape")->value(), 40);
}

TEST_F(Steppers, ValuesSnapToTheStepAndStayInRangeWithoutChange) {
    auto s = damping();
    Counter changes(*s, Event::CHANGE);
    struct Case {
        double given, held;
        const char* shown;
    };
    const Case cases[] = {
        {2.14, 2.1, "2.1"}, {2.15, 2.2, "2.2"}, {0.3, 0.3, "0.3"}, {-0.04, 0, "0"}, {-0.1, -0.1, "-0.1"},
        {-0.16, -0.1, "-0.1"}, {-5, -0.1, "-0.1"}, {10.04, 10, "10"}, {12, 10, "10"}, {6, 6, "6"},
    };
    for (const Case& c : cases) {
        s->setValue(c.given);
        EXPECT_DOUBLE_EQ(s->value(), c.held) << c.given;
        EXPECT_EQ(s->textField()->text(), c.shown) << c.given;
    }
    s->setValue(std::nan(""));
    EXPECT_DOUBLE_EQ(s->value(), 6);
    // A narrower range or a coarser step takes the value along, still without a CHANGE.
    s->setMaximum(2.5);
    EXPECT_DOUBLE_EQ(s->value(), 2.5);
    s->setStepSize(1);
    EXPECT_EQ(s->textField()->text(), "2.5");  // the range's end counts though it is no whole step
    s->setValue(1.4);
    EXPECT_DOUBLE_EQ(s->value(), 1);
    s->setMinimum(1.5);
    EXPECT_DOUBLE_EQ(s->value(), 1.5);
    s->setStepSize(0);  // ignored
    EXPECT_DOUBLE_EQ(s->stepSize(), 1);
    EXPECT_EQ(changes.count, 0);
}

TEST_F(Steppers, ArrowsStepAndReportUntilTheEndOfTheRange) {
    auto s = damping();
    Counter changes(*s, Event::CHANGE);
    click(up(*s));
    EXPECT_DOUBLE_EQ(s->value(), 0);
    EXPECT_EQ(s->textField()->text(), "0");
    click(up(*s));
    click(up(*s));
    EXPECT_EQ(s->textField()->text(), "0.2");
    EXPECT_EQ(changes.count, 3);
    click(down(*s));
    click(down(*s));
    click(down(*s));
    click(down(*s));  // already at -0.1
    EXPECT_EQ(s->textField()->text(), "-0.1");
    EXPECT_EQ(changes.count, 6);

    // Held: one step at the press, then every other frame after the pause.
    s->setValue(1);
    changes.count = 0;
    press(up(*s));
    const int held = PressRepeat::kDelayFrames + 4 * PressRepeat::kIntervalFrames;
    runtime.stepFrames(held);
    release(up(*s));
    EXPECT_EQ(changes.count, 1 + 5);
    EXPECT_DOUBLE_EQ(s->value(), 1.6);
    runtime.stepFrames(30);  // released: no more steps
    EXPECT_DOUBLE_EQ(s->value(), 1.6);

    // The pointer slid off the arrow: the repetition waits.
    press(up(*s));
    move({10, 10});
    runtime.stepFrames(held);
    EXPECT_DOUBLE_EQ(s->value(), 1.7);
    release({10, 10});
}

TEST_F(Steppers, KeysStepWhileTheBoxHasTheFocus) {
    auto s = damping();
    Counter changes(*s, Event::CHANGE);
    key(38);  // nothing has the focus yet
    EXPECT_DOUBLE_EQ(s->value(), -0.1);
    click(middle(*s->textField()));
    EXPECT_EQ(runtime.stage().focus(), s->textField().get());
    key(38);  // Up
    key(38);
    EXPECT_EQ(s->textField()->text(), "0.1");
    key(40);  // Down
    EXPECT_EQ(s->textField()->text(), "0");
    EXPECT_EQ(changes.count, 3);
    // After an arrow press the keys go on to the box.
    click(up(*s));
    EXPECT_EQ(runtime.stage().focus(), s->textField().get());
    key(38);
    EXPECT_EQ(s->textField()->text(), "0.2");
    EXPECT_EQ(changes.count, 5);
}

TEST_F(Steppers, TypedTextCountsOnEnterOrWhenTheFocusLeaves) {
    auto s = damping();
    auto field = s->textField();
    Counter changes(*s, Event::CHANGE);
    click(middle(*field));
    chord(17, 65);  // Ctrl+A
    type("2.14");
    EXPECT_EQ(changes.count, 0);  // typing alone reports nothing
    EXPECT_DOUBLE_EQ(s->value(), -0.1);
    key(13);  // Enter
    EXPECT_DOUBLE_EQ(s->value(), 2.1);
    EXPECT_EQ(field->text(), "2.1");
    EXPECT_EQ(changes.count, 1);
    key(13);  // nothing new
    EXPECT_EQ(changes.count, 1);

    // Letters cannot be typed; a comma reads as a point; a press elsewhere commits.
    chord(17, 65);
    type("x3,5y");
    EXPECT_EQ(field->text(), "3,5");
    click({600, 400});
    EXPECT_EQ(runtime.stage().focus(), nullptr);
    EXPECT_DOUBLE_EQ(s->value(), 3.5);
    EXPECT_EQ(field->text(), "3.5");
    EXPECT_EQ(changes.count, 2);

    // Text that is no number brings the value back; out of range is held in range.
    click(middle(*field));
    chord(17, 65);
    type("-");
    key(13);
    EXPECT_EQ(field->text(), "3.5");
    chord(17, 65);
    type("99");
    key(13);
    EXPECT_EQ(field->text(), "10");
    EXPECT_EQ(changes.count, 3);
    // A typed value is the base of the next arrow step.
    chord(17, 65);
    type("4");
    click(down(*s));
    EXPECT_EQ(field->text(), "3.9");
    EXPECT_EQ(changes.count, 4);
}

TEST_F(Steppers, DisabledStepperIgnoresTheUserButShowsCodesValues) {
    auto s = damping();
    Counter changes(*s, Event::CHANGE);
    click(middle(*s->textField()));
    s->setEnabled(false);
    EXPECT_EQ(runtime.stage().focus(), nullptr);  // the box gave the focus up
    s->setValue(0);
    EXPECT_EQ(s->textField()->text(), "0");
    click(up(*s));
    key(38);
    click(middle(*s->textField()));
    type("5");
    EXPECT_EQ(s->textField()->text(), "0");
    EXPECT_NE(runtime.stage().focus(), s->textField().get());
    EXPECT_FALSE(s->getChildByName("background")->visible());
    EXPECT_TRUE(s->getChildByName("disabledBackground")->visible());
    s->setEnabled(true);
    click(up(*s));
    EXPECT_EQ(s->textField()->text(), "0.1");
    EXPECT_EQ(changes.count, 1);
}

TEST(StepperNumbers, FormatIsShortAndNeverMinusZero) {
    EXPECT_EQ(NumericStepper::formatNumber(-0.1), "-0.1");
    EXPECT_EQ(NumericStepper::formatNumber(-0.0), "0");
    EXPECT_EQ(NumericStepper::formatNumber(700), "700");
    EXPECT_EQ(NumericStepper::formatNumber(0.25), "0.25");
    EXPECT_EQ(NumericStepper::formatNumber(0.1 + 0.2), "0.30000000000000004");  // shortest exact, so snap first
}

}  // namespace
