/*
 * Builds an ArtLibrary from XML bytes in passes that depend on their order. The first pass reads
 * the library's own symbols into a local map and sets the import elements aside; the second
 * fetches the imported symbols; the third walks the own symbols looking for loops; the last points
 * each placed symbol name at its definition. The per-kind helpers only fill a SymbolDef and leave
 * names unlinked, since a symbol may use one that stands later in the document. Errors travel
 * outwards as ArtError, and the levels they pass add their own context, so a message can name the
 * library, the symbol and the button state.
 */
#include "runtime/art/LibraryParser.h"

#include <pugixml.hpp>

#include <functional>
#include <set>
#include <sstream>

#include "runtime/art/ArtError.h"
#include "runtime/art/ArtXml.h"
#include "runtime/art/ContentParser.h"
#include "runtime/art/PaintParser.h"
#include "runtime/art/TimelineParser.h"

namespace rt {
namespace {

constexpr int kMaxBitmapSide = 4096;

// Gives the element name for a kind, so that errors from the linking pass read like those from
// parseSymbol, which has the element name at hand.
std::string kindWord(SymbolDef::Kind k) {
    switch (k) {
        case SymbolDef::Kind::Clip: return "clip";
        case SymbolDef::Kind::Button: return "button";
        case SymbolDef::Kind::Bitmap: return "bitmap";
        case SymbolDef::Kind::Sound: return "sound";
    }
    return "symbol";
}

// Fills s.button from the state elements. The position of a name in stateNames is used directly as
// the index into states and hasState, so the order of that array must agree with the indices
// ButtonDef defines.
void parseButton(const pugi::xml_node& n, SymbolDef& s) {
    ArtXml::checkAttributes(n, {"name"});
    static const char* stateNames[] = {"up", "over", "down", "hit"};
    for (auto c : n.children()) {
        if (c.type() != pugi::node_element) continue;
        int state = -1;
        for (int i = 0; i < ButtonDef::StateCount; ++i)
            if (std::string(c.name()) == stateNames[i]) state = i;
        if (state < 0) throw ArtError(ArtXml::describe(c) + ": a button holds <up>, <over>, <down> and <hit>");
        // hasState doubles as the duplicate check, which is why it is set only after a state has
        // been read.
        if (s.button.hasState[state]) throw ArtError("the state <" + std::string(c.name()) + "> is given twice");
        ArtXml::checkAttributes(c, {});
        try {
            s.button.states[state] = ContentParser::placements(c);
        } catch (const ArtError& e) {
            throw e.within("<" + std::string(c.name()) + ">");
        }
        // Set whatever placements come back, so an empty <up/> still counts as given and meets the
        // check below.
        s.button.hasState[state] = true;
    }
    if (!s.button.hasState[ButtonDef::Up]) throw ArtError("a button needs an <up> state");
}

// Fills s.bitmap. The size is checked first, and the child elements are read last as the content
// placed on the bitmap.
void parseBitmap(const pugi::xml_node& n, SymbolDef& s) {
    ArtXml::checkAttributes(n, {"name", "w", "h", "transparent", "background", "background-alpha", "noise", "seed"});
    BitmapDef& b = s.bitmap;
    // The default of 0 lies outside the permitted range, so a missing w or h is refused by the
    // same test as a bad one.
    b.width = ArtXml::integer(n, "w", 0);
    b.height = ArtXml::integer(n, "h", 0);
    if (b.width < 1 || b.height < 1 || b.width > kMaxBitmapSide || b.height > kMaxBitmapSide)
        throw ArtError("w and h must be 1 to " + std::to_string(kMaxBitmapSide));
    b.transparent = ArtXml::boolean(n, "transparent", true);
    if (ArtXml::has(n, "background")) {
        double a = ArtXml::number(n, "background-alpha", 1);
        if (a < 0 || a > 1) throw ArtError("background-alpha is 0 to 1");
        // Packs alpha into the top byte over the 24-bit colour. Adding 0.5 rounds to nearest:
        // alpha 0.5 gives 127.5 + 0.5 = 128, so #ff0000 becomes 0x80FF0000.
        b.background = (static_cast<std::uint32_t>(a * 255 + 0.5) << 24) | PaintParser::color(ArtXml::text(n, "background"));
    } else if (!b.transparent) {
        // An opaque bitmap without a background of its own starts as solid white.
        b.background = 0xFFFFFFFF;
    }
    b.noise = ArtXml::number(n, "noise", 0);
    if (b.noise < 0 || b.noise > 1) throw ArtError("noise is 0 to 1");
    // The cast keeps a negative seed modulo 2^32, so -1 becomes 0xFFFFFFFF.
    b.noiseSeed = static_cast<std::uint32_t>(ArtXml::integer(n, "seed", 1));
    b.content = ContentParser::placements(n);
}

// Reads one symbol element, choosing the reader by element name. The names it places are still
// plain text on return; LibraryParser::parse links them later.
std::shared_ptr<SymbolDef> parseSymbol(const pugi::xml_node& n, const std::string& library) {
    auto s = std::make_shared<SymbolDef>();
    std::string kind = n.name();
    // Read outside the try block because the handler below quotes the name; a missing name is
    // reported without the symbol prefix.
    s->name = ArtXml::required(n, "name");
    s->library = library;
    try {
        if (kind == "clip") {
            s->kind = SymbolDef::Kind::Clip;
            ArtXml::checkAttributes(n, {"name", "frames", "base"});
            s->clip = TimelineParser::parse(n);
        } else if (kind == "button") {
            s->kind = SymbolDef::Kind::Button;
            parseButton(n, *s);
        } else if (kind == "bitmap") {
            s->kind = SymbolDef::Kind::Bitmap;
            parseBitmap(n, *s);
        } else {
            // No test for "sound" is needed here, because the caller has already refused element
            // names other than the four kinds.
            s->kind = SymbolDef::Kind::Sound;
            ArtXml::checkAttributes(n, {"name"});
            s->soundRecipe = n.child_value();
            for (auto c : n.children())
                if (c.type() == pugi::node_element) throw ArtError("a sound holds only its recipe text");
        }
    } catch (const ArtError& e) {
        throw e.within(kind + " '" + s->name + "'");
    }
    return s;
}

// Calls f on every content of a symbol.
void eachContent(SymbolDef& s, const std::function<void(Content&)>& f) {
    // The kind need not be checked: parseSymbol fills only the part that belongs to the symbol's
    // kind. Contents are passed by reference so that the linking pass can write to them.
    for (auto& layer : s.clip.layers)
        for (auto& run : layer.runs) f(run.content);
    for (auto& state : s.button.states)
        for (auto& p : state) f(p.content);
    for (auto& p : s.bitmap.content) f(p.content);
}

std::string lineColumn(std::string_view bytes, std::ptrdiff_t offset) {
    int line = 1, column = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(bytes.size()); ++i) {
        if (bytes[static_cast<std::size_t>(i)] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// Errors raised before the try block, such as malformed XML or a missing library name, carry no
// library prefix because the name is not known yet.
std::shared_ptr<ArtLibrary> LibraryParser::parse(std::string_view bytes, const ArtLibrary::Resolver& imports) {
    pugi::xml_document doc;
    auto res = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) throw ArtError(std::string("not well-formed XML: ") + res.description() + " at " + lineColumn(bytes, res.offset));
    auto root = doc.document_element();
    if (std::string(root.name()) != "library") throw ArtError("the document element must be <library>");
    ArtXml::checkAttributes(root, {"name"});
    auto lib = std::make_shared<ArtLibrary>();
    lib->name_ = ArtXml::required(root, "name");

    // Own symbols stay here, still modifiable, until linking is done; meanwhile lib->symbols_
    // holds only imports.
    std::map<std::string, std::shared_ptr<SymbolDef>> own;
    std::vector<pugi::xml_node> importNodes;
    try {
        for (auto n : root.children()) {
            if (n.type() != pugi::node_element) continue;
            std::string kind = n.name();
            if (kind == "import") {
                // Imports wait until all own symbols are read, so the clash test below sees every
                // own name wherever the import stands in the document.
                importNodes.push_back(n);
                continue;
            }
            if (kind != "clip" && kind != "button" && kind != "bitmap" && kind != "sound")
                throw ArtError(ArtXml::describe(n) + ": a library holds <clip>, <button>, <bitmap>, <sound> and <import>");
            auto s = parseSymbol(n, lib->name_);
            if (own.count(s->name)) throw ArtError("two symbols are named '" + s->name + "'");
            own[s->name] = s;
            lib->order_.push_back(s->name);
        }
        // Taken before imports are appended: the first ownCount_ entries of order_ are the
        // library's own symbols in document order, and the rest are imports.
        lib->ownCount_ = lib->order_.size();

        for (auto n : importNodes) {
            ArtXml::checkAttributes(n, {"library", "names", "all"});
            std::string from = ArtXml::required(n, "library");
            // An empty resolver is accepted as long as the document has no import element.
            if (!imports) throw ArtError("<import library=\"" + from + "\">: imports cannot be resolved here");
            std::shared_ptr<const ArtLibrary> other;
            try {
                other = imports(from);
            } catch (const ArtError& e) {
                throw e.within("<import library=\"" + from + "\">");
            }
            if (!other) throw ArtError("<import library=\"" + from + "\">: no such library");
            std::vector<std::string> wanted;
            if (ArtXml::boolean(n, "all", false)) {
                if (ArtXml::has(n, "names")) throw ArtError("<import>: give either names or all=\"1\"");
                wanted = other->names();
            } else {
                std::istringstream words(ArtXml::required(n, "names"));
                for (std::string w; words >> w;) wanted.push_back(w);
            }
            for (auto& w : wanted) {
                auto def = other->find(w);
                if (!def) throw ArtError("<import library=\"" + from + "\">: it has no symbol '" + w + "'");
                // Own and imported names are in separate maps at this point, so both are searched.
                // This also catches a name imported twice, even from the same library.
                if (lib->symbols_.count(w) || own.count(w)) throw ArtError("'" + w + "' is imported but already defined");
                lib->symbols_[w] = def;
                lib->order_.push_back(w);
            }
        }

        // Symbols that contain themselves, through any chain of their own library's symbols.
        std::map<std::string, int> state;  // 1 visiting, 2 done
        // Depth-first search in which chain holds the names from the starting symbol down to the
        // current one. Meeting a name still marked 1 means it is its own ancestor: if a places b
        // and b places a, the chain grows to a, b, a and the message ends in "a -> b -> a".
        std::function<void(const std::string&, std::vector<std::string>&)> visit = [&](const std::string& name, std::vector<std::string>& chain) {
            auto it = own.find(name);
            // Imported and unknown names end the walk here; unknown ones are reported by the
            // linking pass. Finished symbols are skipped, so one used in many places is walked
            // once.
            if (it == own.end() || state[name] == 2) return;
            chain.push_back(name);
            if (state[name] == 1) {
                std::string path;
                for (auto& c : chain) path += (path.empty() ? "" : " -> ") + c;
                throw ArtError("a symbol contains itself: " + path);
            }
            state[name] = 1;
            eachContent(*it->second, [&](Content& c) {
                if (c.kind == Content::Kind::Symbol) visit(c.symbolName, chain);
            });
            state[name] = 2;
            chain.pop_back();
        };
        for (auto& [name, s] : own) {
            std::vector<std::string> chain;
            visit(name, chain);
        }

        // Runs after the loop search, so the links made among own symbols cannot form a circle.
        // The map is ordered by name, so with several bad symbols the first by name is reported.
        for (auto& [name, s] : own) {
            try {
                eachContent(*s, [&](Content& c) {
                    if (c.kind != Content::Kind::Symbol) return;
                    std::shared_ptr<const SymbolDef> target;
                    // The clash test above ensures that a name is in at most one of the two maps,
                    // so the search order does not change the result.
                    if (auto o = own.find(c.symbolName); o != own.end()) target = o->second;
                    else if (auto i = lib->symbols_.find(c.symbolName); i != lib->symbols_.end()) target = i->second;
                    if (!target) throw ArtError("uses '" + c.symbolName + "', which the library does not hold");
                    if (target->kind == SymbolDef::Kind::Sound) throw ArtError("places the sound '" + c.symbolName + "'");
                    c.symbol = target;
                });
            } catch (const ArtError& e) {
                throw e.within(kindWord(s->kind) + " '" + name + "'");
            }
        }
    } catch (const ArtError& e) {
        throw e.within("library '" + lib->name_ + "'");
    }
    // Cannot replace an import, because names found in both maps were refused earlier.
    for (auto& [name, s] : own) lib->symbols_[name] = s;
    return lib;
}

}  // namespace rt
