#pragma once
// Reads a whole <library> document: symbols, imports, then links every `use` to its symbol and
// rejects unknown names, duplicates and symbols that contain themselves.
#include <memory>
#include <string_view>

#include "runtime/art/ArtLibrary.h"

namespace rt {

class LibraryParser {
public:
    // Throws ArtError.
    static std::shared_ptr<ArtLibrary> parse(std::string_view bytes, const ArtLibrary::Resolver& imports);
};

}  // namespace rt
