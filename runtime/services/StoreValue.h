#pragma once
// One typed value of the local store: undefined, a Boolean, a 64-bit real, a 32-bit integer,
// a text, an XML document (kept as its text) or a list of values nested to any depth.
// A value keeps its type: 1 stored as an integer reads back as an integer, 1.0 as a real.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/services/XmlDocument.h"

namespace rt {

class StoreValue {
public:
    enum class Type { Undefined, Bool, Number, Int, String, Xml, List };
    using List = std::vector<StoreValue>;

    StoreValue() = default;
    StoreValue(bool b) : data_(b) {}
    StoreValue(double d) : data_(d) {}
    StoreValue(std::int32_t i) : data_(i) {}
    StoreValue(std::string s) : data_(std::move(s)) {}
    StoreValue(const char* s) : data_(std::string(s)) {}
    StoreValue(List list) : data_(std::move(list)) {}
    StoreValue(const XmlDocument& doc) : data_(XmlText{doc.toString()}) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isUndefined() const { return type() == Type::Undefined; }
    static const char* typeName(Type t);

    // The value when it has that type; nothing otherwise (no conversion between types).
    std::optional<bool> asBool() const;
    std::optional<double> asNumber() const;
    std::optional<std::int32_t> asInt() const;
    std::optional<std::string> asString() const;
    // The XML document (parsed from its kept text), or nothing.
    std::optional<XmlDocument> asXml() const;
    // The text of an XML value as it is kept.
    std::optional<std::string> xmlText() const;
    const List* asList() const;
    List* asList();

    // The value as a number whatever its numeric type: Number, Int or nothing.
    std::optional<double> toNumber() const;

    // An XML value made from text that is already known to be a well-formed document.
    static StoreValue xmlFromText(std::string text);

    // Same type and same contents; reals compare by bits, so NaN equals NaN.
    bool operator==(const StoreValue& other) const;
    bool operator!=(const StoreValue& other) const { return !(*this == other); }

private:
    struct XmlText {
        std::string text;
        bool operator==(const XmlText& o) const { return text == o.text; }
    };
    std::variant<std::monostate, bool, double, std::int32_t, std::string, XmlText, List> data_;
};

}  // namespace rt
