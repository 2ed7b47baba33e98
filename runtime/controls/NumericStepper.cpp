/*
 * Holds a number that may differ from the text in the box while the user types. Every new value
 * passes through validValue() before it is stored. Code uses the setters, which end in setValue()
 * and stay silent; typing, keys and arrows end in userValue(), which sends CHANGE when the value
 * differs. An arrow press also starts repeat_, driven by an ENTER_FRAME listener that is present
 * only during the press.
 */
#include "runtime/controls/NumericStepper.h"

#include <charconv>
#include <cmath>

#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/input/InputRouter.h"

namespace rt {
namespace {

constexpr int kMaxPrecision = 10;

// Decimal places of a step: 1 for 0.1, 2 for 0.25, 0 for 5.
int decimalsOf(double v) {
    // Looks for the first power of ten that makes v whole: 0.25 gives 0.25, 2.5, then 25, so 2.
    // The tolerance absorbs binary rounding in the product.
    for (int p = 0; p < kMaxPrecision; ++p) {
        double scaled = v * std::pow(10.0, p);
        if (std::fabs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, std::fabs(scaled))) return p;
    }
    return kMaxPrecision;
}

}  // namespace

NumericStepper::NumericStepper() = default;
NumericStepper::~NumericStepper() = default;

std::string NumericStepper::formatNumber(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) v = 0;  // no "-0"
    // Large enough for any finite double in fixed notation, which needs fewer than 350 characters,
    // so the result's error code is not checked. to_chars adds no terminator; r.ptr marks the end.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

double NumericStepper::validValue(double v) const {
    // An infinite or NaN input keeps the current value instead of jumping to an end of the range.
    if (!std::isfinite(v)) return value_;
    double scale = std::pow(10.0, precision_);
    // Steps counted to 1e-9 first, so 2.15 is 21.5 tenths (not 21.4999...) and rounds up.
    double steps = std::round(v / stepSize_ * 1e9) / 1e9;
    double snapped = stepSize_ * std::round(steps);
    // Removes the binary error of the multiplication: 3 steps of 0.1 give 0.30000000000000004,
    // which becomes 0.3 at one decimal.
    snapped = std::round(snapped * scale) / scale;
    // Limits come after snapping, so an end that is no multiple can be reached: with step 5 and
    // maximum 12, 13 snaps to 15 and is held at 12. When the minimum is above the maximum, the
    // result is always the maximum.
    if (snapped > maximum_) snapped = maximum_;
    else if (snapped < minimum_) snapped = std::min(minimum_, maximum_);
    return snapped == 0 ? 0.0 : snapped;
}

std::string NumericStepper::text() const { return formatNumber(value_); }

void NumericStepper::setValue(double v) {
    if (std::isnan(v)) return;
    value_ = validValue(v);
    showValue();
}

void NumericStepper::setMinimum(double v) {
    if (!std::isfinite(v)) return;
    minimum_ = v;
    // Passes the held value through the new range: 2 becomes 3 when the minimum rises to 3.
    setValue(value_);
}

void NumericStepper::setMaximum(double v) {
    if (!std::isfinite(v)) return;
    maximum_ = v;
    setValue(value_);
}

void NumericStepper::setStepSize(double v) {
    if (!std::isfinite(v) || v <= 0) return;
    stepSize_ = v;
    // Must be set before setValue(), which rounds to this many decimals.
    precision_ = decimalsOf(v);
    setValue(value_);
}

void NumericStepper::configure() {
    textField_ = part<TextField>("textField");
    upArrow_ = part<SimpleButton>("upArrow");
    downArrow_ = part<SimpleButton>("downArrow");
    if (textField_) {
        textField_->setType(TextFieldType::Input);
        textField_->setMultiline(false);
        textField_->setRestrict("0-9.,\\-");
        textField_->setMaxChars(20);
    }
    minimum_ = numberParameter("minimum", minimum_);
    maximum_ = numberParameter("maximum", maximum_);
    // The step comes before the value: under the default step of 1, a value of 0.5 would snap to 1
    // even if the art asks for steps of 0.1.
    setStepSize(numberParameter("stepSize", stepSize_));
    value_ = validValue(numberParameter("value", 1));
    showValue();
    addEventListener(MouseEvent::MOUSE_DOWN, this, &NumericStepper::onDown);
    addEventListener(MouseEvent::MOUSE_UP, this, &NumericStepper::onUp);
    addEventListener(KeyboardEvent::KEY_DOWN, this, &NumericStepper::onKey);
    addEventListener(FocusEvent::FOCUS_OUT, this, &NumericStepper::onFocusOut);
    addEventListener(FocusEvent::FOCUS_IN, this, &NumericStepper::onFocusIn);
}

void NumericStepper::showLook() {
    Stage* s = stage();
    showBackground(s && textField_ && s->focus() == textField_.get());
}

void NumericStepper::onFocusIn(Event& e) {
    if (e.target() == textField_.get()) showLook();
}

void NumericStepper::showValue() {
    if (textField_) textField_->setText(text());
}

double NumericStepper::typedValue() const {
    if (!textField_) return value_;
    std::string t = textField_->text();
    for (char& c : t)
        if (c == ',') c = '.';
    // After commas become points and outer spaces are skipped, the whole remainder must be a
    // number: "2,5" reads as 2.5, while "1.2.3" stops at the second point and yields the held
    // value.
    auto b = t.find_first_not_of(' '), e = t.find_last_not_of(' ');
    if (b == std::string::npos) return value_;
    double v = 0;
    const char* first = t.data() + b;
    const char* last = t.data() + e + 1;
    auto r = std::from_chars(first, last, v, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) return value_;
    return v;
}

void NumericStepper::userValue(double v) {
    auto keep = weak_from_this().lock();
    double next = validValue(v);
    bool changed = next != value_;
    value_ = next;
    // Written even when the value is unchanged, so a typed 2.14 turns back into 2.1 and text that
    // is no number is replaced.
    showValue();
    if (changed) {
        Event change(Event::CHANGE);
        dispatchEvent(change);
    }
}

void NumericStepper::commitTyped() {
    // Matching text means nothing new was typed. Going on would snap the value again, and with
    // step 5 and maximum 12 a held 12 would turn into 10 just by leaving the box.
    if (!textField_ || textField_->text() == text()) return;
    userValue(typedValue());
}

bool NumericStepper::stepBy(int direction) {
    double before = value_;
    // Steps from the typed number, not the held one: 7 typed over a 5 goes to 8 on Up. The result
    // tells the caller whether the value moved, which it does not at an end of the range.
    userValue(typedValue() + direction * stepSize_);
    return value_ != before;
}

void NumericStepper::onDown(MouseEvent& e) {
    if (!enabled()) return;
    auto* arrow = dynamic_cast<SimpleButton*>(e.target());
    // Presses on the text box or the background start no stepping.
    if (!arrow || (arrow != upArrow_.get() && arrow != downArrow_.get())) return;
    // The keys go on to the box, so the user may step on with Up and Down.
    if (Stage* s = stage(); s && textField_) s->setFocus(textField_.get());
    pressedArrow_ = arrow;
    addEventListener(Event::ENTER_FRAME, this, &NumericStepper::onFrame);
    int direction = arrow == upArrow_.get() ? 1 : -1;
    repeat_.begin([this, direction] { return stepBy(direction); });
}

void NumericStepper::onUp(MouseEvent&) { endPress(); }

// Also runs when no press is active, for a release elsewhere on the stepper or on disabling, so
// each step must work without one.
void NumericStepper::endPress() {
    repeat_.end();
    pressedArrow_ = nullptr;
    removeEventListener(Event::ENTER_FRAME, this, &NumericStepper::onFrame);
}

void NumericStepper::onFrame(Event&) {
    Stage* s = stage();
    // Ends the press here as well, since the stepper may have left the stage or the repeat may
    // have stopped without a MOUSE_UP.
    if (!repeat_.active() || !pressedArrow_ || !s) {
        endPress();
        return;
    }
    // Tells the repeat whether the pointer is still on the arrow that was pressed, tested against
    // its shape.
    repeat_.frame(pressedArrow_->hitTestPoint(s->pointerX(), s->pointerY(), true));
}

void NumericStepper::onKey(KeyboardEvent& e) {
    if (!enabled()) return;
    switch (e.keyCode) {
        case 38: stepBy(1); break;   // Up
        case 40: stepBy(-1); break;  // Down
        case 13: commitTyped(); break;  // Enter
        default: break;
    }
}

void NumericStepper::onFocusOut(Event& e) {
    if (e.target() != textField_.get()) return;
    showLook();
    // A press on an arrow takes the focus for a moment: its step starts from the typed text, so the
    // text is not reported on its own first.
    if (InputRouter* r = InputRouter::current(); r && r->pointerIsDown()) {
        // With 7 typed over a 5, pressing the up arrow thus reports one change to 8, not 7 and
        // then 8.
        DisplayObject* pressed = r->hoverTarget();
        if (pressed && (pressed == upArrow_.get() || pressed == downArrow_.get()) && enabled()) return;
    }
    commitTyped();
}

void NumericStepper::enabledChanged() {
    bool on = enabled();
    // Stops a held arrow from stepping on while the control is disabled.
    if (!on) endPress();
    if (textField_) {
        if (!on) {
            // The box gives up the keyboard focus before it becomes a Dynamic field; focus held by
            // other objects is left alone.
            if (Stage* st = stage(); st && st->focus() == textField_.get()) st->setFocus(nullptr);
            textField_->setSelection(0, 0);
        }
        textField_->setType(on ? TextFieldType::Input : TextFieldType::Dynamic);
        textField_->setSelectable(on);
        textField_->setAlpha(on ? 1 : kDisabledAlpha);
    }
    enableButton(upArrow_.get(), on);
    enableButton(downArrow_.get(), on);
    showLook();
}

}  // namespace rt
