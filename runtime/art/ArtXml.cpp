/*
 * Reads attribute values from pugixml nodes and reports faults as ArtError, naming the element
 * through describe(). number() and integer() both build on optionalNumber(), which uses
 * parseNumber(), so they agree on what a number is. Where a reader takes a fallback, it applies
 * only to an absent attribute; a malformed number or boolean throws instead.
 */
#include "runtime/art/ArtXml.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "runtime/art/ArtError.h"

namespace rt {

void ArtXml::checkAttributes(const pugi::xml_node& node, std::initializer_list<const char*> allowed) {
    for (auto a : node.attributes()) {
        bool ok = false;
        for (const char* name : allowed)
            if (std::strcmp(a.name(), name) == 0) ok = true;
        if (!ok) throw ArtError(describe(node) + ": unknown attribute '" + a.name() + "'");
    }
}

// In pugixml, empty() on an attribute means it is absent; one written with an empty value still
// counts as present.
bool ArtXml::has(const pugi::xml_node& node, const char* name) { return !node.attribute(name).empty(); }

std::string ArtXml::text(const pugi::xml_node& node, const char* name, const std::string& fallback) {
    auto a = node.attribute(name);
    return a.empty() ? fallback : std::string(a.value());
}

std::string ArtXml::required(const pugi::xml_node& node, const char* name) {
    auto a = node.attribute(name);
    // Unlike has(), this treats an empty value as missing.
    if (a.empty() || !*a.value()) throw ArtError(describe(node) + ": attribute '" + name + "' is required");
    return a.value();
}

std::optional<double> ArtXml::parseNumber(const std::string& s) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
    // from_chars does not accept a leading plus sign, so it is stepped over here.
    if (b < e && *b == '+') ++b;
    double v = 0;
    auto r = std::from_chars(b, e, v);
    // Parsing must consume the text to its end, so 12px fails with px left over. from_chars also
    // reads inf and nan, which isfinite turns away.
    if (b == e || r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> ArtXml::optionalNumber(const pugi::xml_node& node, const char* name) {
    auto a = node.attribute(name);
    if (a.empty()) return std::nullopt;
    auto v = parseNumber(a.value());
    if (!v) throw ArtError(describe(node) + ": attribute '" + name + "' is not a number: '" + a.value() + "'");
    return v;
}

double ArtXml::number(const pugi::xml_node& node, const char* name, double fallback) {
    return optionalNumber(node, name).value_or(fallback);
}

int ArtXml::integer(const pugi::xml_node& node, const char* name, int fallback) {
    auto v = optionalNumber(node, name);
    if (!v) return fallback;
    // Checked before the cast, because converting a double that int cannot hold is undefined. 3.0
    // passes as 3, while 3.5 and 2e9 throw.
    if (*v != std::floor(*v) || std::fabs(*v) > 1e9)
        throw ArtError(describe(node) + ": attribute '" + name + "' must be a whole number");
    return static_cast<int>(*v);
}

bool ArtXml::boolean(const pugi::xml_node& node, const char* name, bool fallback) {
    auto a = node.attribute(name);
    if (a.empty()) return fallback;
    std::string v = a.value();
    if (v == "1" || v == "true") return true;
    if (v == "0" || v == "false") return false;
    throw ArtError(describe(node) + ": attribute '" + name + "' must be 1, 0, true or false");
}

std::string ArtXml::describe(const pugi::xml_node& node) {
    std::string s = "<" + std::string(node.name());
    for (const char* key : {"name", "frame", "use"}) {
        auto a = node.attribute(key);
        if (!a.empty()) s += " " + std::string(key) + "=\"" + a.value() + "\"";
    }
    return s + ">";
}

}  // namespace rt
