/*
 * Pairs each control's registered name with a factory that makes a default-constructed, shared
 * instance of it. The art's parts and parameters are read later, in configure().
 */
#include "runtime/controls/ControlClasses.h"

#include "runtime/controls/CheckBox.h"
#include "runtime/controls/ComboBox.h"
#include "runtime/controls/List.h"
#include "runtime/controls/NumericStepper.h"
#include "runtime/controls/RadioButton.h"
#include "runtime/controls/ScrollBar.h"

namespace rt {
namespace {
template <class T>
std::pair<std::string, ClassRegistry::Factory> entry(const char* name) {
    // The cast gives the lambdas of all control types the same return type, so one list can hold
    // them.
    return {name, [] { return std::static_pointer_cast<DisplayObject>(std::make_shared<T>()); }};
}
}  // namespace

std::vector<std::pair<std::string, ClassRegistry::Factory>> ControlClasses::factories() {
    return {entry<CheckBox>("rt::CheckBox"),     entry<RadioButton>("rt::RadioButton"), entry<NumericStepper>("rt::NumericStepper"),
            entry<ScrollBar>("rt::ScrollBar"),   entry<List>("rt::List"),               entry<ComboBox>("rt::ComboBox")};
}

}  // namespace rt
