/*
 * Turns a double into the shortest decimal text that reads back as the same value, with special
 * values handled first.
 */
#include "src/shell/NumberText.h"

#include <charconv>
#include <cmath>

std::string numberText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Negative zero also compares equal to 0, so it loses its sign here.
    if (v == 0) return "0";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, end);
    // "1e-07" -> "1e-7", "1e+21" stays.
    if (auto e = s.find('e'); e != std::string::npos) {
        std::size_t digits = e + 1;
        if (digits < s.size() && (s[digits] == '-' || s[digits] == '+')) ++digits;
        while (digits + 1 < s.size() && s[digits] == '0') s.erase(digits, 1);
    }
    return s;
}
