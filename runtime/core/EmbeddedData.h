#pragma once
// Data files compiled into the program (art libraries, level documents).
// Generated tables are installed once at start; lookups are by "<prefix>/<file name>".
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct EmbeddedFile {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

class EmbeddedData {
public:
    // Registers a table ending with a {nullptr, nullptr, 0} row. Installing the same table twice is harmless.
    static void install(const EmbeddedFile* table);
    // The bytes of a file, or nullptr when no installed table has it.
    static const EmbeddedFile* find(std::string_view name);
    static std::vector<std::string> names();
};

}  // namespace rt
