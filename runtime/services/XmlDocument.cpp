/*
 * Parses, copies and owns pugixml trees, and turns away text that pugixml alone would let through.
 * parse loads the text, counts what stands at the top level, then has checkTree look at nesting
 * depth and repeated attributes before the document is handed out. Each document owns its tree
 * through a pointer, and root gives out plain handles into that tree, which do not keep it alive.
 */
#include "runtime/services/XmlDocument.h"

#include <pugixml.hpp>

#include <set>
#include <string>
#include <vector>

namespace rt {
namespace {

// Deeper trees are refused so that walking a pasted text can never exhaust the stack.
constexpr int kMaxDepth = 256;

// Line and column (both from 1) of a byte offset, for the reason of a rejection.
std::string where(std::string_view text, std::size_t offset) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

// What pugixml lets through but a well-formed document may not hold; "" when all is well.
std::string checkTree(const pugi::xml_node& root) {
    struct Item {
        pugi::xml_node node;
        int depth;
    };
    // An explicit stack replaces recursion, so a deep tree cannot exhaust the call stack before
    // its depth is checked. The root counts as level 1: level 256 passes, level 257 is refused.
    std::vector<Item> stack{{root, 1}};
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        if (item.depth > kMaxDepth) return "elements nested deeper than " + std::to_string(kMaxDepth) + " levels";
        std::set<std::string> seen;
        for (pugi::xml_attribute a : item.node.attributes())
            if (!seen.insert(a.name()).second)
                return std::string("attribute '") + a.name() + "' twice on element '" + item.node.name() + "'";
        for (pugi::xml_node c : item.node.children())
            if (c.type() == pugi::node_element) stack.push_back({c, item.depth + 1});
    }
    return "";
}

}  // namespace

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}

XmlDocument::XmlDocument(std::string_view rootName) : XmlDocument() {
    doc_->append_child(std::string(rootName).c_str());
}

XmlDocument XmlDocument::copyOf(const XmlElement& element) {
    XmlDocument d;
    // An empty handle leaves the document without a root element, and root() then gives an empty
    // handle.
    if (element.node_) d.doc_->append_copy(pugi::xml_node(element.node_));
    return d;
}

std::optional<XmlDocument> XmlDocument::parse(std::string_view text, std::string* reason) {
    auto fail = [&](std::string why) -> std::optional<XmlDocument> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    XmlDocument d;
    // Fragment mode keeps text outside the root and an empty document visible, so both can be refused.
    pugi::xml_parse_result r = d.doc_->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment,
                                                   pugi::encoding_utf8);
    if (!r) return fail(std::string(r.description()) + where(text, static_cast<std::size_t>(r.offset)));
    int roots = 0;
    // With the default flags pugixml keeps neither comments nor blank-only text in the tree, so
    // line breaks around the root are not mistaken for stray text.
    for (pugi::xml_node c : d.doc_->children()) {
        if (c.type() == pugi::node_element) ++roots;
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) return fail("text outside the root element");
    }
    if (roots == 0) return fail("no root element");
    if (roots > 1) return fail("more than one root element");
    if (std::string problem = checkTree(d.doc_->document_element()); !problem.empty()) return fail(problem);
    if (reason) reason->clear();
    return d;
}

XmlDocument::XmlDocument(const XmlDocument& other) : XmlDocument() {
    if (other.doc_) doc_->reset(*other.doc_);
}

XmlDocument& XmlDocument::operator=(const XmlDocument& other) {
    if (this != &other) {
        // The copy is finished before the old tree is released. Handles into the old tree dangle
        // after the assignment.
        auto fresh = std::make_unique<pugi::xml_document>();
        if (other.doc_) fresh->reset(*other.doc_);
        doc_ = std::move(fresh);
    }
    return *this;
}

// Moving hands over the tree itself, so existing handles stay valid as long as the new owner
// lives. The source is left with a null doc_, which is why root() and the copy operations test for
// it.
XmlDocument::XmlDocument(XmlDocument&& other) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlElement XmlDocument::root() const {
    if (!doc_) return {};
    return XmlElement(doc_->document_element().internal_object());
}

}  // namespace rt
