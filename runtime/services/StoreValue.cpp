/*
 * Reads a typed store value out of its variant and compares two of them. The accessors answer when
 * the variant holds exactly their alternative, while toNumber also accepts an integer. The type of
 * a value is the variant's index cast to the enum, so the names given by typeName stay right only
 * while the enum and the variant list their kinds in the same order.
 */
#include "runtime/services/StoreValue.h"

#include <cstring>

namespace rt {

const char* StoreValue::typeName(Type t) {
    switch (t) {
        case Type::Undefined: return "undefined";
        case Type::Bool: return "bool";
        case Type::Number: return "number";
        case Type::Int: return "int";
        case Type::String: return "string";
        case Type::Xml: return "xml";
        case Type::List: return "list";
    }
    return "undefined";
}

std::optional<bool> StoreValue::asBool() const {
    if (auto* b = std::get_if<bool>(&data_)) return *b;
    return std::nullopt;
}

std::optional<double> StoreValue::asNumber() const {
    if (auto* d = std::get_if<double>(&data_)) return *d;
    return std::nullopt;
}

std::optional<std::int32_t> StoreValue::asInt() const {
    if (auto* i = std::get_if<std::int32_t>(&data_)) return *i;
    return std::nullopt;
}

std::optional<std::string> StoreValue::asString() const {
    if (auto* s = std::get_if<std::string>(&data_)) return *s;
    return std::nullopt;
}

// The text is parsed anew on each call, so a caller may change the returned tree without touching
// the stored value. Text that parse rejects gives nothing, just like a value of another type.
std::optional<XmlDocument> StoreValue::asXml() const {
    if (auto* x = std::get_if<XmlText>(&data_)) return XmlDocument::parse(x->text);
    return std::nullopt;
}

std::optional<std::string> StoreValue::xmlText() const {
    if (auto* x = std::get_if<XmlText>(&data_)) return x->text;
    return std::nullopt;
}

const StoreValue::List* StoreValue::asList() const { return std::get_if<List>(&data_); }
StoreValue::List* StoreValue::asList() { return std::get_if<List>(&data_); }

std::optional<double> StoreValue::toNumber() const {
    if (auto* d = std::get_if<double>(&data_)) return *d;
    // A double holds any 32-bit integer exactly, so this widening loses nothing.
    if (auto* i = std::get_if<std::int32_t>(&data_)) return *i;
    return std::nullopt;
}

StoreValue StoreValue::xmlFromText(std::string text) {
    StoreValue v;
    v.data_ = XmlText{std::move(text)};
    return v;
}

bool StoreValue::operator==(const StoreValue& other) const {
    if (data_.index() != other.data_.index()) return false;
    // Comparing bytes also makes 0.0 differ from -0.0. Reals inside lists follow the same rule,
    // because comparing list elements comes back to this operator.
    if (auto* d = std::get_if<double>(&data_)) {
        double o = std::get<double>(other.data_);
        return std::memcmp(d, &o, sizeof o) == 0;
    }
    return data_ == other.data_;
}

}  // namespace rt
