#pragma once
// One row of a body-name table: a contains- or equals-test of a key, and the class it names.
#include <string>
#include <vector>

struct NameTableRow {
    enum Test { Contains, Equals };
    Test test;
    std::vector<const char*> keys;  // Equals rows may list several names
    const char* className;

    bool matches(const std::string& name) const {
        for (const char* key : keys) {
            if (test == Contains ? name.find(key) != std::string::npos : name == key) return true;
        }
        return false;
    }

    // The class of the last matching row, or "".
    static std::string lookup(const std::vector<NameTableRow>& rows, const std::string& name) {
        std::string found;
        for (const NameTableRow& row : rows)
            if (row.matches(name)) found = row.className;
        return found;
    }
};
