#pragma once
// How level documents turn attribute texts into numbers. Documents come from players (pasted,
// shared, stored), so every reader goes through these rules and never trusts a value:
//   - a missing or empty attribute reads as 0;
//   - a decimal text (optional sign, digits, optional point and fraction, optional exponent,
//     blanks around it allowed) reads as its number;
//   - anything else, and any text whose number is not finite, reads as NaN.
#include <string>
#include <string_view>

namespace rt {
class XmlElement;
}

class LevelValue {
public:
    // The number of a text by the rules above.
    static double number(std::string_view text);
    // The number of an element's attribute by the rules above.
    static double attribute(const rt::XmlElement& element, std::string_view name);

    // A physics value (density, friction, restitution): replaces `current` when the attribute is
    // absent or empty (as 0) or a number of at least 0; a negative or non-numeric text keeps it.
    static double physicValue(const rt::XmlElement& element, std::string_view name, double current);

    // A damping is taken when present, not empty, and neither "-0.1" nor "undefined". Returns
    // false when it is not taken; *value then stays as it was. A taken text that is not a number
    // gives NaN, which callers must refuse before it reaches the engine.
    static bool damping(const rt::XmlElement& element, std::string_view name, double* value);

    // Rounds to the nearest integer, halves upward (12.5 -> 13, -12.5 -> -12).
    static double roundHalfUp(double v);
    // The shortest decimal text that reads back as the same number ("0.1", "2", "-12.5").
    static std::string shortestText(double v);
};
