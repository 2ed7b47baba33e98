/*
 * Interprets a clip property that may be a number, a text, a flag or unset: as a number, as a yes
 * or no, or as a document value.
 */
#include "src/EditorLevels/BodyValue.h"

#include <variant>

#include "src/levels/LevelValue.h"

double BodyValue::number(const rt::PropertyValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) return LevelValue::number(*s);
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
}

bool BodyValue::carries(const rt::DisplayObject& body, const std::string& name) {
    const rt::PropertyValue& v = body.property(name);
    if (const auto* s = std::get_if<std::string>(&v)) return !s->empty();
    // A stored 0 or false still counts as carried.
    return !std::holds_alternative<std::monostate>(v);
}

LevelOptionalValue BodyValue::forDocument(const rt::PropertyValue& v) {
    LevelOptionalValue out;
    if (const auto* s = std::get_if<std::string>(&v)) out.load(LevelValue::number(*s), *s);
    else if (!std::holds_alternative<std::monostate>(v)) out.set(number(v));
    return out;
}
