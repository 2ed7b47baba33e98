/*
 * Measures and hit-tests a shape straight from its vector graphics, for the pointer or not.
 */
#include "runtime/display/Shape.h"

namespace rt {

std::optional<Rectangle> Shape::localBounds(bool includeStrokes) const { return graphics_.bounds(includeStrokes); }

bool Shape::hitTestLocal(double lx, double ly, bool) const { return graphics_.hitTest(lx, ly); }

}  // namespace rt
