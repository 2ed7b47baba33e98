/*
 * Flips the state before sending the change, so listeners see it.
 */
#include "runtime/controls/CheckBox.h"

namespace rt {

void CheckBox::userToggle() {
    setSelectedState(!selected());
    sendChange();
}

}  // namespace rt
