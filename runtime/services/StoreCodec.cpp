/*
 * Converts a store's entries to XML text and back. Each entry is an element with its key and a
 * type name as attributes; a list holds its items as child elements of the same name but without a
 * key. Writing and reading walk the value tree recursively, and text containing a NUL byte travels
 * as marked hexadecimal. Reading is all or nothing: the first problem rejects the whole text with
 * a reason, which Store uses when it moves the file aside.
 */
#include "runtime/services/StoreCodec.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <sstream>

namespace rt {
namespace {

// Bounds the recursion of Reader::value, so a deeply nested file cannot exhaust the stack.
constexpr int kMaxListDepth = 200;

// Such text needs hexadecimal: XML has no NUL character, and the C strings handed to pugixml would
// end at it.
bool hasNul(const std::string& s) { return s.find('\0') != std::string::npos; }

std::string toHex(const std::string& s) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Takes two digits at a time: "6100" gives 'a' and a NUL. An odd length is refused, and so is a
// pair such as "4g", where parsing stops after one digit.
std::optional<std::string> fromHex(std::string_view s) {
    if (s.size() % 2) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        unsigned v = 0;
        auto [end, ec] = std::from_chars(s.data() + i, s.data() + i + 2, v, 16);
        if (ec != std::errc() || end != s.data() + i + 2) return std::nullopt;
        out += static_cast<char>(v);
    }
    return out;
}

std::string numberText(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, end);
}

void setText(pugi::xml_node n, const std::string& text) {
    // An empty text gets no child node; Reader::text turns that back into an empty string.
    if (text.empty()) return;
    if (hasNul(text)) {
        n.append_attribute("x").set_value("1");
        n.append_child(pugi::node_pcdata).set_value(toHex(text).c_str());
    } else {
        n.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
}

void writeValue(pugi::xml_node n, const StoreValue& v) {
    n.append_attribute("t").set_value(StoreValue::typeName(v.type()));
    switch (v.type()) {
        case StoreValue::Type::Undefined: break;
        case StoreValue::Type::Bool: setText(n, *v.asBool() ? "true" : "false"); break;
        case StoreValue::Type::Number: setText(n, numberText(*v.asNumber())); break;
        case StoreValue::Type::Int: setText(n, std::to_string(*v.asInt())); break;
        case StoreValue::Type::String: setText(n, *v.asString()); break;
        case StoreValue::Type::Xml: setText(n, *v.xmlText()); break;
        case StoreValue::Type::List:
            // Items carry no "k" attribute; the reader refuses a list item that has one.
            for (const StoreValue& item : *v.asList()) writeValue(n.append_child("v"), item);
            break;
    }
}

// Rebuilds one value. When a method returns nothing, reason already says why, so callers pass the
// failure up without setting it again.
struct Reader {
    std::string reason;

    std::optional<StoreValue> fail(std::string why) {
        reason = std::move(why);
        return std::nullopt;
    }

    // The element's text: its only text child (or none), decoded from hexadecimal when marked.
    std::optional<std::string> text(pugi::xml_node n) {
        std::string all;
        for (pugi::xml_node c : n.children()) {
            if (c.type() != pugi::node_pcdata) {
                reason = "unexpected content in a text value";
                return std::nullopt;
            }
            all += c.value();
        }
        if (std::string_view(n.attribute("x").value()) == "1") {
            auto decoded = fromHex(all);
            if (!decoded) reason = "bad hexadecimal text";
            return decoded;
        }
        return all;
    }

    std::optional<StoreValue> value(pugi::xml_node n, int depth) {
        // An entry's own value has depth 0 and the items of its list depth 1, so depth 200 is
        // still accepted and 201 is not.
        if (depth > kMaxListDepth) return fail("lists nested too deeply");
        std::string_view t = n.attribute("t").value();
        if (t == "list") {
            StoreValue::List items;
            for (pugi::xml_node c : n.children()) {
                if (c.type() == pugi::node_pcdata) {
                    // The parser keeps blank text, so the indentation between items arrives as
                    // text nodes. Only blanks are skipped; other text is an error.
                    if (std::string_view(c.value()).find_first_not_of(" \t\r\n") != std::string_view::npos)
                        return fail("text inside a list");
                    continue;
                }
                if (c.type() != pugi::node_element || std::string_view(c.name()) != "v" || c.attribute("k"))
                    return fail("bad list item");
                auto item = value(c, depth + 1);
                if (!item) return std::nullopt;
                items.push_back(std::move(*item));
            }
            return StoreValue(std::move(items));
        }
        if (t == "undefined") {
            if (n.first_child()) return fail("content in an undefined value");
            return StoreValue();
        }
        auto s = text(n);
        if (!s) return std::nullopt;
        if (t == "string") return StoreValue(std::move(*s));
        if (t == "bool") {
            if (*s == "true") return StoreValue(true);
            if (*s == "false") return StoreValue(false);
            return fail("bad Boolean '" + *s + "'");
        }
        if (t == "number") {
            double d = 0;
            auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), d);
            // The whole text must be used up: "1.5x" stops early and is refused.
            if (s->empty() || ec != std::errc() || end != s->data() + s->size()) return fail("bad number '" + *s + "'");
            return StoreValue(d);
        }
        if (t == "int") {
            std::int32_t i = 0;
            auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), i);
            // A value beyond 32 bits, such as 2147483648, sets ec and is refused rather than
            // wrapped.
            if (s->empty() || ec != std::errc() || end != s->data() + s->size()) return fail("bad integer '" + *s + "'");
            return StoreValue(i);
        }
        if (t == "xml") {
            std::string why;
            // Parsed only to check it; the value is built from the original text.
            if (!XmlDocument::parse(*s, &why)) return fail("bad XML value: " + why);
            return StoreValue::xmlFromText(std::move(*s));
        }
        return fail("unknown type '" + std::string(t) + "'");
    }
};

}  // namespace

std::string StoreCodec::write(const Entries& entries) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("store");
    root.append_attribute("format").set_value("1");
    for (const auto& [key, value] : entries) {
        pugi::xml_node n = root.append_child("v");
        if (hasNul(key)) {
            // The "kx" mark tells a hexadecimal key from an ordinary key that happens to look like
            // one, such as "6100".
            n.append_attribute("k").set_value(toHex(key).c_str());
            n.append_attribute("kx").set_value("1");
        } else {
            n.append_attribute("k").set_value(key.c_str());
        }
        writeValue(n, value);
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

std::optional<StoreCodec::Entries> StoreCodec::read(std::string_view text, std::string* reason) {
    auto fail = [&](std::string why) -> std::optional<Entries> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    pugi::xml_document doc;
    // No line-break or blank normalisation: texts must come back byte for byte.
    pugi::xml_parse_result r =
        doc.load_buffer(text.data(), text.size(), pugi::parse_escapes | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!r) return fail(std::string("not well formed: ") + r.description() + " at byte " + std::to_string(r.offset));
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "store") return fail("the root is not <store>");
    if (std::string_view(root.attribute("format").value()) != "1") return fail("unknown format");
    // document_element gives the first element, so later siblings are searched for a second root.
    for (pugi::xml_node c = root.next_sibling(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return fail("more than one root element");

    Entries entries;
    Reader reader;
    for (pugi::xml_node n : root.children()) {
        if (n.type() == pugi::node_pcdata) {
            // Skips the indentation that write puts between entries.
            if (std::string_view(n.value()).find_first_not_of(" \t\r\n") != std::string_view::npos)
                return fail("text between entries");
            continue;
        }
        // Only the presence of "k" is tested, so an empty key is valid.
        if (n.type() != pugi::node_element || std::string_view(n.name()) != "v" || !n.attribute("k"))
            return fail("bad entry");
        std::string key = n.attribute("k").value();
        if (std::string_view(n.attribute("kx").value()) == "1") {
            auto decoded = fromHex(key);
            if (!decoded) return fail("bad hexadecimal key");
            key = *decoded;
        }
        auto value = reader.value(n, 0);
        if (!value) return fail("key '" + key + "': " + reader.reason);
        // emplace does not replace, so a repeated key shows up here, compared after hexadecimal
        // decoding.
        if (!entries.emplace(std::move(key), std::move(*value)).second) return fail("a key appears twice");
    }
    // Success leaves no old reason behind in the caller's string.
    if (reason) reason->clear();
    return entries;
}

}  // namespace rt
