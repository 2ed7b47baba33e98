/*
 * Finds compiled-in files by exact name, walking the installed tables in order up to each one's
 * null-name row.
 */
#include "runtime/core/EmbeddedData.h"

#include <algorithm>

namespace rt {
namespace {
std::vector<const EmbeddedFile*>& tables() {
    static std::vector<const EmbeddedFile*> t;
    return t;
}
}  // namespace

void EmbeddedData::install(const EmbeddedFile* table) {
    auto& t = tables();
    // Compares addresses, not contents. Only the pointer is kept, so a table must outlive every
    // lookup.
    if (std::find(t.begin(), t.end(), table) == t.end()) t.push_back(table);
}

const EmbeddedFile* EmbeddedData::find(std::string_view name) {
    // When two tables share a name, the one installed first wins.
    for (const EmbeddedFile* table : tables())
        for (const EmbeddedFile* f = table; f->name; ++f)
            if (name == f->name) return f;
    return nullptr;
}

std::vector<std::string> EmbeddedData::names() {
    std::vector<std::string> out;
    for (const EmbeddedFile* table : tables())
        for (const EmbeddedFile* f = table; f->name; ++f) out.emplace_back(f->name);
    return out;
}

}  // namespace rt
