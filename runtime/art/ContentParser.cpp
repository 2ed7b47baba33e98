/*
 * Turns the elements that place things into Content and Placement values. placement() reads an
 * element that carries its own name and properties, while keyContent() reads what a key shows: a
 * symbol it uses, or one inline shape or text. Both end in symbolContent(), shapeContent() or
 * textContent(). Attributes of placed elements and inline children are checked against the lists
 * below before their values are read. A symbol is recorded by name only and is not looked up here.
 */
#include "runtime/art/ContentParser.h"

#include <cstring>
#include <string>

#include "runtime/art/ArtError.h"
#include "runtime/art/ArtXml.h"
#include "runtime/art/PaintParser.h"
#include "runtime/art/ShapeParser.h"

namespace rt {
namespace {

// An attribute that a reader below learns to use must also be added to the matching list, or
// checkContentAttrs() rejects it before it is read.
const char* kPlacementAttrs[] = {"name", "x", "y", "rotation", "scaleX", "scaleY", "alpha", "visible"};
const char* kPaintAttrs[] = {"fill", "fill-alpha", "fill-rule", "stroke", "stroke-width", "stroke-alpha", "stroke-linecap", "stroke-linejoin"};
const char* kTextAttrs[] = {"width", "height", "font", "size", "color", "align", "bold", "italic", "multiline", "wordwrap", "selectable", "kind"};

// Taking the array by reference keeps its length, so the loop needs neither a count nor an end
// marker.
template <std::size_t N>
bool in(const char* (&list)[N], const char* name) {
    for (const char* n : list)
        if (std::strcmp(n, name) == 0) return true;
    return false;
}

// The flags say which groups of attributes the element may carry. x and y pass whatever the flags
// are: they position a placed element, and offset the inline content of a key.
void checkContentAttrs(const pugi::xml_node& n, bool placementAllowed, bool paint, bool text, bool use) {
    for (auto a : n.attributes()) {
        const char* name = a.name();
        bool offset = std::strcmp(name, "x") == 0 || std::strcmp(name, "y") == 0;
        bool ok = offset || (placementAllowed && in(kPlacementAttrs, name)) || (paint && in(kPaintAttrs, name)) ||
                  (text && in(kTextAttrs, name)) || (use && std::strcmp(name, "use") == 0);
        if (!ok) {
            // A known placement name gets a message of its own, so alpha on a shape inside a key
            // is reported as misplaced rather than unknown.
            if (!placementAllowed && in(kPlacementAttrs, name))
                throw ArtError(ArtXml::describe(n) + ": '" + name + "' belongs on the key, not on its content");
            throw ArtError(ArtXml::describe(n) + ": unknown attribute '" + name + "'");
        }
    }
}

// Drops the indentation and line breaks around the text but keeps those inside it. Text of blanks
// alone gives an empty string.
std::string trimmed(const char* s) {
    std::string t = s;
    auto b = t.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    auto e = t.find_last_not_of(" \t\r\n");
    return t.substr(b, e - b + 1);
}

// Width, height and size are read with the new TextDef's own values as fallbacks, so an absent
// attribute keeps the default set there. Zero is accepted for width and height but not for size.
Content textContent(const pugi::xml_node& n) {
    auto def = std::make_shared<TextDef>();
    def->text = trimmed(n.child_value());
    def->width = ArtXml::number(n, "width", def->width);
    def->height = ArtXml::number(n, "height", def->height);
    if (def->width < 0 || def->height < 0) throw ArtError(ArtXml::describe(n) + ": width and height must not be negative");
    def->font = ArtXml::text(n, "font", "");
    def->size = ArtXml::number(n, "size", def->size);
    if (def->size <= 0) throw ArtError(ArtXml::describe(n) + ": size must be above 0");
    if (ArtXml::has(n, "color")) def->color = PaintParser::color(ArtXml::text(n, "color"));
    std::string align = ArtXml::text(n, "align", "left");
    if (align == "left") def->align = TextDef::Align::Left;
    else if (align == "center") def->align = TextDef::Align::Center;
    else if (align == "right") def->align = TextDef::Align::Right;
    else throw ArtError(ArtXml::describe(n) + ": align is left, center or right");
    std::string kind = ArtXml::text(n, "kind", "dynamic");
    if (kind == "static") def->kind = TextDef::Kind::Static;
    else if (kind == "dynamic") def->kind = TextDef::Kind::Dynamic;
    else if (kind == "input") def->kind = TextDef::Kind::Input;
    else throw ArtError(ArtXml::describe(n) + ": kind is static, dynamic or input");
    def->bold = ArtXml::boolean(n, "bold", false);
    def->italic = ArtXml::boolean(n, "italic", false);
    def->multiline = ArtXml::boolean(n, "multiline", false);
    def->wordWrap = ArtXml::boolean(n, "wordwrap", false);
    // Must come after kind is set, since the default depends on it: an input field is selectable
    // unless told otherwise, the other kinds only when asked.
    def->selectable = ArtXml::boolean(n, "selectable", def->kind == TextDef::Kind::Input);
    Content c;
    c.kind = Content::Kind::Text;
    c.text = std::move(def);
    return c;
}

Content shapeContent(const pugi::xml_node& n) {
    Content c;
    c.kind = Content::Kind::Shape;
    c.shape = ShapeParser::parse(n);
    return c;
}

// The <param name value/> children of a symbol's placement; any other child is an error.
std::vector<InstanceParam> paramsOf(const pugi::xml_node& n) {
    std::vector<InstanceParam> out;
    for (auto c : n.children()) {
        if (c.type() != pugi::node_element) continue;
        if (std::string(c.name()) != "param")
            throw ArtError(ArtXml::describe(n) + ": a placed symbol holds only <param> elements, not " + ArtXml::describe(c));
        ArtXml::checkAttributes(c, {"name", "value"});
        // Only presence is tested, so a parameter may have an empty value; its name goes through
        // required() and may not be empty.
        if (!ArtXml::has(c, "value")) throw ArtError(ArtXml::describe(c) + ": attribute 'value' is required");
        InstanceParam p{ArtXml::required(c, "name"), ArtXml::text(c, "value")};
        // Duplicates are found by a plain search, which keeps the parameters in document order.
        for (const auto& q : out)
            if (q.name == p.name) throw ArtError(ArtXml::describe(n) + ": the parameter '" + p.name + "' is given twice");
        out.push_back(std::move(p));
    }
    return out;
}

Content symbolContent(const pugi::xml_node& n) {
    Content c;
    c.kind = Content::Kind::Symbol;
    c.symbolName = ArtXml::required(n, "use");
    c.params = paramsOf(n);
    return c;
}

}  // namespace

// These are the names placement() has branches for; a new kind of element must be added in both
// places.
bool ContentParser::isPlacement(const pugi::xml_node& node) {
    std::string n = node.name();
    return n == "place" || n == "shape" || n == "text";
}

// Attributes that are given replace those of base, the rest carry over: a base at x 10, y 20 and a
// node with only x = 15 give x 15, y 20.
InstanceProps ContentParser::props(const pugi::xml_node& node, const InstanceProps& base) {
    InstanceProps p = base;
    p.x = ArtXml::number(node, "x", p.x);
    p.y = ArtXml::number(node, "y", p.y);
    p.rotation = ArtXml::number(node, "rotation", p.rotation);
    p.scaleX = ArtXml::number(node, "scaleX", p.scaleX);
    p.scaleY = ArtXml::number(node, "scaleY", p.scaleY);
    p.alpha = ArtXml::number(node, "alpha", p.alpha);
    p.visible = ArtXml::boolean(node, "visible", p.visible);
    return p;
}

Placement ContentParser::placement(const pugi::xml_node& node) {
    Placement p;
    std::string kind = node.name();
    if (kind == "place") {
        // The flags stand for placement, paint, text and use, in that order.
        checkContentAttrs(node, true, false, false, true);
        p.content = symbolContent(node);
    } else if (kind == "shape") {
        checkContentAttrs(node, true, true, false, false);
        p.content = shapeContent(node);
    } else if (kind == "text") {
        checkContentAttrs(node, true, false, true, false);
        p.content = textContent(node);
    } else {
        throw ArtError(ArtXml::describe(node) + ": expected <place>, <shape> or <text>");
    }
    p.name = ArtXml::text(node, "name");
    p.props = props(node);
    return p;
}

std::vector<Placement> ContentParser::placements(const pugi::xml_node& parent) {
    std::vector<Placement> out;
    // Text and comment nodes are skipped, but an element of another name makes placement() throw.
    for (auto n : parent.children())
        if (n.type() == pugi::node_element) out.push_back(placement(n));
    return out;
}

// Returns false for a key without content, with out left untouched and both offsets 0. The key's
// own attributes are not checked here, only those of its inline child.
bool ContentParser::keyContent(const pugi::xml_node& key, Content& out, double& offsetX, double& offsetY) {
    offsetX = offsetY = 0;
    if (ArtXml::has(key, "use")) {
        // symbolContent() would refuse these children too; testing first gives a message that
        // explains the conflict with use.
        for (auto n : key.children())
            if (n.type() == pugi::node_element && std::string(n.name()) != "param")
                throw ArtError(ArtXml::describe(key) + ": a key has either 'use' or inline content, not both");
        out = symbolContent(key);
        return true;
    }
    pugi::xml_node child;
    for (auto n : key.children()) {
        if (n.type() != pugi::node_element) continue;
        if (std::string(n.name()) == "param") throw ArtError(ArtXml::describe(key) + ": <param> belongs on a key that uses a symbol");
        // child is null until the first element has been taken, so this fires on the second one,
        // whatever its kind.
        if (child) throw ArtError(ArtXml::describe(key) + ": a key places one thing (one <shape> or <text>)");
        child = n;
    }
    if (!child) return false;
    std::string kind = child.name();
    if (kind == "shape") {
        // With placement off, name, rotation, alpha and the like are refused on the child, while x
        // and y still pass.
        checkContentAttrs(child, false, true, false, false);
        out = shapeContent(child);
    } else if (kind == "text") {
        checkContentAttrs(child, false, false, true, false);
        out = textContent(child);
    } else {
        throw ArtError(ArtXml::describe(child) + ": a key holds a <shape> or a <text>");
    }
    // The offsets are handed back separately and not added to the key's position: a shape with x =
    // 5 gives offsetX 5 whatever the key's own x is.
    offsetX = ArtXml::number(child, "x", 0);
    offsetY = ArtXml::number(child, "y", 0);
    return true;
}

}  // namespace rt
