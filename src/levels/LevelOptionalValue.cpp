/*
 * Returns the text the value was read as, or makes one from the number when none is kept.
 */
#include "src/levels/LevelOptionalValue.h"

#include "src/levels/LevelValue.h"

std::string LevelOptionalValue::text() const { return text_.empty() ? LevelValue::shortestText(value_) : text_; }
