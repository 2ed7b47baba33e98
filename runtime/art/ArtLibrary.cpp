/*
 * Builds libraries through LibraryParser and answers lookups by linkage name. embedded() adds a
 * cache for the whole program and resolves imports by calling itself, so an imported library is
 * complete before the one that needs it.
 */
#include "runtime/art/ArtLibrary.h"

#include <set>

#include "runtime/art/ArtError.h"
#include "runtime/art/LibraryParser.h"
#include "runtime/core/EmbeddedData.h"

namespace rt {

std::shared_ptr<const ArtLibrary> ArtLibrary::parse(std::string_view bytes, const Resolver& imports) {
    return LibraryParser::parse(bytes, imports);
}

std::shared_ptr<const ArtLibrary> ArtLibrary::embedded(const std::string& file) {
    static std::map<std::string, std::shared_ptr<const ArtLibrary>> cache;
    static std::set<std::string> loading;  // guards against libraries importing each other
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    const EmbeddedFile* f = EmbeddedData::find(file);
    if (!f) throw ArtError("no embedded file '" + file + "'");
    // The cache was checked above, so a name still in the set is being parsed further up the call
    // stack: a imports b, b imports a. Without this throw the recursion would not end.
    if (loading.count(file)) throw ArtError("'" + file + "' imports itself through other libraries");
    loading.insert(file);
    std::shared_ptr<const ArtLibrary> lib;
    try {
        lib = parse(std::string_view(reinterpret_cast<const char*>(f->data), f->size),
                    [](const std::string& name) { return embedded("art/" + name + ".xml"); });
    } catch (...) {
        // Clear the name on failure too, or the next attempt would be reported as a cycle.
        loading.erase(file);
        throw;
    }
    loading.erase(file);
    cache[file] = lib;
    return lib;
}

std::shared_ptr<const SymbolDef> ArtLibrary::find(const std::string& linkage) const {
    auto it = symbols_.find(linkage);
    return it == symbols_.end() ? nullptr : it->second;
}

ArtClass ArtLibrary::getClass(const std::string& linkage) const { return ArtClass(find(linkage)); }

bool ArtLibrary::isImported(const std::string& linkage) const {
    for (std::size_t i = ownCount_; i < order_.size(); ++i)
        if (order_[i] == linkage) return true;
    return false;
}

}  // namespace rt
