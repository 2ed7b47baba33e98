/*
 * Turns a level number into a document by building the whole set and moving one entry out.
 */
#include "src/levels/ClassAllLevels.h"

#include <cmath>

#include "src/levels/ClassAllLevelsKivu.h"

std::optional<rt::XmlDocument> ClassAllLevels::getStrCodeLevel(double n) {
    std::vector<rt::XmlDocument> set = ClassAllLevelsKivu::levelsKivu();
    // Written as a negation so that NaN is refused too, before the cast to an index.
    if (!(n >= 1) || n != std::floor(n) || n > double(set.size())) return std::nullopt;
    return std::move(set[std::size_t(n) - 1]);
}
