/*
 * Turns a pattern into an ordered list of character ranges, each allowing or excluding, and tests
 * single characters against that list.
 */
#include "runtime/text/CharRestriction.h"

#include "runtime/text/Utf8.h"

namespace rt {

CharRestriction::CharRestriction(const std::string& pattern) {
    std::u32string p = Utf8::decode(pattern);
    bool exclude = false;
    startsExcluding_ = !p.empty() && p[0] == '^';
    for (std::size_t i = 0; i < p.size(); ++i) {
        char32_t c = p[i];
        if (c == '^') {
            exclude = !exclude;
            continue;
        }
        if (c == '\\' && i + 1 < p.size()) c = p[++i];
        char32_t to = c;
        // A '-' makes a range only with a character on both sides: "a-" yields the two single
        // characters 'a' and '-'.
        if (i + 2 < p.size() && p[i + 1] == '-') {
            to = p[i + 2];
            i += 2;
            if (to == '\\' && i + 1 < p.size()) to = p[++i];
        }
        // A range written backwards, such as "z-a", is turned round; otherwise it would match
        // nothing.
        if (to < c) std::swap(c, to);
        ranges_.push_back({c, to, exclude});
    }
}

bool CharRestriction::allows(char32_t c) const {
    // Later entries win, so "a-z^q" allows every small letter but q.
    bool allowed = startsExcluding_;
    for (auto& r : ranges_)
        if (c >= r.from && c <= r.to) allowed = !r.exclude;
    return allowed;
}

}  // namespace rt
