/*
 * Converts between attribute texts and numbers for the level code. number() trims blanks, checks
 * the form with isDecimal and only then parses; attribute(), physicValue() and damping() build on
 * it and differ in what they do with missing or bad input. shortestText() goes the other way, and
 * its output for a finite number reads back through number() unchanged.
 */
#include "src/levels/LevelValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "runtime/services/XmlElement.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether the text is a plain decimal: [+-]digits[.digits][(e|E)[+-]digits], at least one digit.
bool isDecimal(std::string_view s) {
    std::size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" are accepted and
    // "." is not.
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    // Anything left over makes the text invalid, such as the "px" in "12px".
    return i == n;
}

}  // namespace

double LevelValue::number(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;
    // This check is needed because from_chars would also accept words such as "inf" and "nan".
    if (!isDecimal(text)) return std::numeric_limits<double>::quiet_NaN();
    std::string s(text);
    // from_chars does not take a leading plus sign, though isDecimal allows one.
    if (s[0] == '+') s.erase(0, 1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A well-formed text can still fail here: "1e999" is out of range for a double and becomes
    // NaN.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return std::numeric_limits<double>::quiet_NaN();
    return v;
}

double LevelValue::attribute(const rt::XmlElement& element, std::string_view name) {
    return number(element.attribute(name));
}

double LevelValue::physicValue(const rt::XmlElement& element, std::string_view name, double current) {
    double v = attribute(element, name);
    return (v >= 0) ? v : current;  // NaN and negatives keep the kind's value
}

bool LevelValue::damping(const rt::XmlElement& element, std::string_view name, double* value) {
    if (!element.hasAttribute(name)) return false;
    std::string text = element.attribute(name);
    // The raw text is compared, not its number, so "-0.10" is taken and gives -0.1.
    if (text.empty() || text == "-0.1" || text == "undefined") return false;
    *value = number(text);
    return true;
}

// std::round would move halves away from zero and turn -12.5 into -13.
double LevelValue::roundHalfUp(double v) { return std::floor(v + 0.5); }

std::string LevelValue::shortestText(double v) {
    // Also catches negative zero, which to_chars would write as "-0".
    if (v == 0) return "0";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}
