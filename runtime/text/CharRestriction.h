#pragma once
// The characters a user may type into a field, written as a pattern: single characters and ranges
// ("A-Z0-9"), "^" switching the following ones to excluded ("^0-9" forbids digits), and "\" taking
// the next character literally ("\-", "\^", "\\"). An empty pattern allows nothing.
// A pattern that starts with "^" allows everything except what follows.
#include <string>
#include <vector>

namespace rt {

class CharRestriction {
public:
    explicit CharRestriction(const std::string& pattern);
    bool allows(char32_t c) const;

private:
    struct Range {
        char32_t from, to;
        bool exclude;
    };
    std::vector<Range> ranges_;
    bool startsExcluding_ = false;
};

}  // namespace rt
