#pragma once
// An XML tree with exactly one root element, over pugixml. Copying a document copies the tree.
//
// parse() accepts well-formed UTF-8 text with one root element; comments, processing instructions
// and a document type declaration may stand around it (no entity of a declaration is expanded).
// Text that is not well formed, has no or several root elements, text outside the root, or an
// attribute twice on one element is rejected with a reason.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/services/XmlElement.h"

namespace pugi {
class xml_document;
}

namespace rt {

class XmlDocument {
public:
    // A document whose root element has the given name.
    explicit XmlDocument(std::string_view rootName);
    // A document holding a deep copy of an element (of any document) as its root.
    static XmlDocument copyOf(const XmlElement& element);

    // The document, or nothing with the reason (and where it was found) in *reason.
    static std::optional<XmlDocument> parse(std::string_view text, std::string* reason = nullptr);

    XmlDocument(const XmlDocument& other);
    XmlDocument& operator=(const XmlDocument& other);
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    ~XmlDocument();

    XmlElement root() const;

    bool equals(const XmlDocument& other) const { return root().equals(other.root()); }
    // The root element as text; see XmlElement.
    std::string toString() const { return root().toString(); }
    std::string toPrettyString() const { return root().toPrettyString(); }

private:
    XmlDocument();
    std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace rt
