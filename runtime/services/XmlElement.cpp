/*
 * Reads and edits single elements of a pugixml tree through a bare node pointer. Each call wraps
 * that pointer in a pugixml node for its own duration, and the handles returned point into the
 * same tree, so an edit made through one shows through the others. Searches skip anything that is
 * not an element, while text and setText deal with just the text and CDATA children. equals builds
 * on these readers and walks two trees side by side.
 */
#include "runtime/services/XmlElement.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace rt {
namespace {

pugi::xml_node node(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

bool nameMatches(const pugi::xml_node& n, std::string_view name) {
    return n.type() == pugi::node_element && (name.empty() || name == n.name());
}

std::string_view trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    std::size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

std::string print(pugi::xml_node n, unsigned flags) {
    if (!n) return "";
    std::ostringstream out;
    n.print(out, "  ", flags | pugi::format_no_declaration);
    // Indented output ends with a line break, which is cut off so that both forms end at the
    // closing tag.
    std::string s = out.str();
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

}  // namespace

// A null pugixml node has an empty name, so an empty handle needs no test here.
std::string XmlElement::name() const { return node(node_).name(); }

void XmlElement::setName(std::string_view name) {
    // A string_view need not end in a NUL, which pugixml expects of a name, hence the temporary
    // string here and in the calls below.
    if (node_) node(node_).set_name(std::string(name).c_str());
}

bool XmlElement::hasAttribute(std::string_view name) const {
    return node_ && node(node_).attribute(std::string(name).c_str());
}

std::string XmlElement::attribute(std::string_view name, std::string_view fallback) const {
    if (!node_) return std::string(fallback);
    pugi::xml_attribute a = node(node_).attribute(std::string(name).c_str());
    // An attribute that is present but empty gives "", not the fallback.
    return a ? std::string(a.value()) : std::string(fallback);
}

void XmlElement::setAttribute(std::string_view name, std::string_view value) {
    if (!node_) return;
    std::string key(name);
    pugi::xml_node n = node(node_);
    pugi::xml_attribute a = n.attribute(key.c_str());
    if (!a) a = n.append_attribute(key.c_str());
    a.set_value(std::string(value).c_str());
}

void XmlElement::removeAttribute(std::string_view name) {
    if (node_) node(node_).remove_attribute(std::string(name).c_str());
}

std::vector<std::pair<std::string, std::string>> XmlElement::attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!node_) return out;
    for (pugi::xml_attribute a : node(node_).attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    for (pugi::xml_node c : node(node_).children())
        if (nameMatches(c, name)) out.push_back(XmlElement(c.internal_object()));
    return out;
}

XmlElement XmlElement::firstChild(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node c : node(node_).children())
        if (nameMatches(c, name)) return XmlElement(c.internal_object());
    return {};
}

XmlElement XmlElement::nextSibling(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node c = node(node_).next_sibling(); c; c = c.next_sibling())
        if (nameMatches(c, name)) return XmlElement(c.internal_object());
    return {};
}

XmlElement XmlElement::parent() const {
    if (!node_) return {};
    pugi::xml_node p = node(node_).parent();
    // The parent of the root element is pugixml's document node, which is not an element, so going
    // up from the root ends in an empty handle.
    return p.type() == pugi::node_element ? XmlElement(p.internal_object()) : XmlElement();
}

XmlElement XmlElement::appendChild(std::string_view name) {
    if (!node_) return {};
    return XmlElement(node(node_).append_child(std::string(name).c_str()).internal_object());
}

XmlElement XmlElement::appendCopy(const XmlElement& source) {
    if (!node_ || !source.node_) return {};
    return XmlElement(node(node_).append_copy(node(source.node_)).internal_object());
}

bool XmlElement::removeChild(const XmlElement& child) {
    // Only a direct child is removed; a deeper descendant or an element of another tree gives
    // false and nothing changes.
    if (!node_ || !child.node_ || node(child.node_).parent() != node(node_)) return false;
    return node(node_).remove_child(node(child.node_));
}

std::string XmlElement::text() const {
    if (!node_) return "";
    // The pieces are joined first and trimmed once, so blanks between them survive: "a " followed
    // by " b" gives "a  b".
    std::string all;
    for (pugi::xml_node c : node(node_).children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) all += c.value();
    return std::string(trim(all));
}

void XmlElement::setText(std::string_view text) {
    if (!node_) return;
    pugi::xml_node n = node(node_);
    for (pugi::xml_node c = n.first_child(); c;) {
        // The next sibling is fetched before the removal, because removing c frees the node that
        // links to it.
        pugi::xml_node next = c.next_sibling();
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) n.remove_child(c);
        c = next;
    }
    // The new text goes before all remaining children, wherever the old text stood: setting "x" on
    // <a><b/>y</a> gives <a>x<b/></a>.
    if (!text.empty()) n.prepend_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

bool XmlElement::equals(const XmlElement& other) const {
    // Two empty handles are equal; an empty one never equals an element.
    if (!node_ || !other.node_) return node_ == other.node_;
    if (name() != other.name() || text() != other.text()) return false;
    auto mine = attributes();
    auto theirs = other.attributes();
    if (mine.size() != theirs.size()) return false;
    // Sorting both copies by name and value takes document order out of the comparison.
    std::sort(mine.begin(), mine.end());
    std::sort(theirs.begin(), theirs.end());
    if (mine != theirs) return false;
    XmlElement a = firstChild();
    XmlElement b = other.firstChild();
    // Walks both child lists in step and recurses into each pair, so the call depth follows the
    // nesting of the elements.
    for (; a && b; a = a.nextSibling(), b = b.nextSibling())
        if (!a.equals(b)) return false;
    // Both lists must have run out together; a child left over on either side means the elements
    // differ.
    return !a && !b;
}

std::string XmlElement::toString() const { return print(node(node_), pugi::format_raw); }

std::string XmlElement::toPrettyString() const { return print(node(node_), pugi::format_indent); }

}  // namespace rt
