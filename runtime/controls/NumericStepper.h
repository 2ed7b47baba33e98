#pragma once
// A numeric stepper: a number in a text box with an up and a down arrow.
//
// Values are held at the precision of `stepSize`: any value given (by code, by typing or by a step)
// is first snapped to the nearest multiple of the step, then held within [minimum, maximum] (the
// range's ends count even when they are no multiple of the step). So with the range -0.1 to 10 and
// the step 0.1 the box shows -0.1, 0, 0.1 ... 10, and 2.14 becomes 2.1.
//
// The user: a press on an arrow steps once, and again every other frame after 12 frames held; the
// Up and Down keys step while the text box has the focus; typed text counts on Enter or when the
// box loses the focus (text that is no number brings the last value back). Each of these that
// changes the value dispatches Event::CHANGE on the stepper; code that sets a value, a range or a
// step sends nothing.
//
// Parts in the art: `background` (and `disabledBackground`, shown instead while disabled, and
// `focusBackground`, while the box has the keyboard focus), `textField` (an input text field), `upArrow` and `downArrow` (buttons). Parameters: `minimum`
// (0), `maximum` (10), `stepSize` (1), `value` (1), `width`, `enabled`. Art symbol
// "NumericStepper" of the controls library; class name "rt::NumericStepper".
#include <memory>
#include <string>

#include "runtime/controls/PressRepeat.h"
#include "runtime/controls/UIComponent.h"

namespace rt {

class TextField;
class SimpleButton;
class Event;
class MouseEvent;
class KeyboardEvent;

class NumericStepper : public UIComponent {
public:
    NumericStepper();
    ~NumericStepper() override;

    double value() const { return value_; }
    // Snapped and held in range; NaN is ignored. No CHANGE.
    void setValue(double v);
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double stepSize() const { return stepSize_; }
    // The value is snapped and held in the new range at once, without a CHANGE. A minimum above
    // the maximum gives way to the maximum; a step that is not above 0 is ignored.
    void setMinimum(double v);
    void setMaximum(double v);
    void setStepSize(double v);
    // The value held for v: snapped to the step, at the step's precision, then held in range.
    double validValue(double v) const;
    // What the text box shows for the value ("-0.1", "2", "0.25").
    std::string text() const;
    const std::shared_ptr<TextField>& textField() const { return textField_; }

    // Shortest text that reads back as v ("-0.1", "2"); never "-0".
    static std::string formatNumber(double v);

protected:
    void configure() override;
    bool resizable() const override { return true; }
    void enabledChanged() override;

private:
    // The user's new value: snapped, shown, and reported when it differs from the old one.
    void userValue(double v);
    // The number the box holds now (typed or shown), or the value when it holds no number.
    double typedValue() const;
    void commitTyped();
    void showValue();
    bool stepBy(int direction);
    void endPress();
    void onDown(MouseEvent& e);
    void onUp(MouseEvent& e);
    void onFrame(Event& e);
    void onKey(KeyboardEvent& e);
    void onFocusOut(Event& e);
    void onFocusIn(Event& e);
    // The background for enabled() and the box's keyboard focus.
    void showLook();

    double value_ = 0;
    double minimum_ = 0, maximum_ = 10, stepSize_ = 1;
    int precision_ = 0;
    std::shared_ptr<TextField> textField_;
    std::shared_ptr<SimpleButton> upArrow_, downArrow_;
    PressRepeat repeat_;
    SimpleButton* pressedArrow_ = nullptr;
};

}  // namespace rt
