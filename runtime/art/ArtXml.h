#pragma once
// Strict reading of art-library XML: every attribute is checked against the element's list, and
// typed values must be written in full ("12px" is not a number). Faults throw ArtError.
#include <pugixml.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace rt {

class ArtXml {
public:
    // Rejects attributes outside `allowed` (catches misspelt names).
    static void checkAttributes(const pugi::xml_node& node, std::initializer_list<const char*> allowed);
    static bool has(const pugi::xml_node& node, const char* name);
    static std::string text(const pugi::xml_node& node, const char* name, const std::string& fallback = "");
    static std::string required(const pugi::xml_node& node, const char* name);
    static double number(const pugi::xml_node& node, const char* name, double fallback);
    static std::optional<double> optionalNumber(const pugi::xml_node& node, const char* name);
    static int integer(const pugi::xml_node& node, const char* name, int fallback);
    // "1", "true", "0", "false".
    static bool boolean(const pugi::xml_node& node, const char* name, bool fallback);
    // A whole number written in full, or nullopt.
    static std::optional<double> parseNumber(const std::string& s);
    // "<name>" or "<name name='x'>" for messages.
    static std::string describe(const pugi::xml_node& node);
};

}  // namespace rt
