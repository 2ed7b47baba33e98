#pragma once
// A handle to one element of an XmlDocument. It is cheap to copy and stays valid as long as the
// document that holds the element lives and the element is not removed. A default-constructed or
// "not found" handle is empty: reading it gives empty values, changing it does nothing.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace rt {

class XmlElement {
public:
    XmlElement() = default;

    bool empty() const { return node_ == nullptr; }
    explicit operator bool() const { return node_ != nullptr; }
    bool operator==(const XmlElement& other) const { return node_ == other.node_; }

    std::string name() const;
    void setName(std::string_view name);

    // Attributes, in document order.
    bool hasAttribute(std::string_view name) const;
    // The attribute's text, or the fallback when the attribute is missing.
    std::string attribute(std::string_view name, std::string_view fallback = "") const;
    // Sets an attribute, adding it at the end when it is new.
    void setAttribute(std::string_view name, std::string_view value);
    void removeAttribute(std::string_view name);
    std::vector<std::pair<std::string, std::string>> attributes() const;

    // Child elements (text, comments and the like are skipped). An empty name means any name.
    std::vector<XmlElement> children(std::string_view name = "") const;
    XmlElement firstChild(std::string_view name = "") const;
    XmlElement nextSibling(std::string_view name = "") const;
    XmlElement parent() const;

    // Adds a new last child element and returns it.
    XmlElement appendChild(std::string_view name);
    // Adds a deep copy of another element (of any document) as the last child and returns it.
    XmlElement appendCopy(const XmlElement& source);
    // Removes a child element with everything below it; the child's handle becomes dangling.
    bool removeChild(const XmlElement& child);

    // The element's own text (its text and CDATA children joined), with blanks at both ends removed.
    std::string text() const;
    // Replaces the element's text children by one text child (no child for an empty text).
    void setText(std::string_view text);

    // Structural equality: the same name, the same attributes by name and value in any order,
    // the same trimmed text, and equal child elements in the same order. Comments are ignored.
    bool equals(const XmlElement& other) const;

    // This element and everything below it as text: compact on one line, or indented by two
    // blanks per level with one element per line.
    std::string toString() const;
    std::string toPrettyString() const;

private:
    friend class XmlDocument;
    explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}
    pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace rt
