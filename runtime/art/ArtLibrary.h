#pragma once
// One art library: symbols under linkage names, its own and those it imports from another library.
// Parsing checks everything it can (attributes, references, scripts, labels named by gotos) and
// throws ArtError with the place and the reason; a library that parsed can always be instantiated.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art/ArtClass.h"
#include "runtime/art/SymbolDef.h"

namespace rt {

class ArtLibrary {
public:
    // Gives the library named in an <import> (throws ArtError when it cannot).
    using Resolver = std::function<std::shared_ptr<const ArtLibrary>(const std::string& libraryName)>;

    static std::shared_ptr<const ArtLibrary> parse(std::string_view bytes, const Resolver& imports = {});
    // The library compiled into the program as `file` ("art/game.xml"), parsed once and then shared.
    // A library named N imports from the file "art/N.xml".
    static std::shared_ptr<const ArtLibrary> embedded(const std::string& file);

    const std::string& name() const { return name_; }
    // nullptr when the library has no symbol of that name (exact case).
    std::shared_ptr<const SymbolDef> find(const std::string& linkage) const;
    // An empty class when the library has no symbol of that name.
    ArtClass getClass(const std::string& linkage) const;
    // Every linkage name: its own symbols in document order, then the imported ones.
    const std::vector<std::string>& names() const { return order_; }
    bool isImported(const std::string& linkage) const;

private:
    friend class LibraryParser;
    std::string name_;
    std::map<std::string, std::shared_ptr<const SymbolDef>> symbols_;
    std::vector<std::string> order_;
    std::size_t ownCount_ = 0;
};

}  // namespace rt
