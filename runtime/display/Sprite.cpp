/*
 * Gives sprites the fallback class name used when nothing more specific applies.
 */
#include "runtime/display/Sprite.h"

namespace rt {

std::string Sprite::className() const { return classNameOr("Sprite"); }

}  // namespace rt
