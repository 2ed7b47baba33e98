#pragma once
// UTF-8 to code points and back. Text from outside (typed, pasted, stored) may be malformed:
// every invalid byte, overlong form, surrogate or value past U+10FFFF decodes to U+FFFD.
#include <string>
#include <string_view>

namespace rt {

class Utf8 {
public:
    static std::u32string decode(std::string_view s);
    static std::string encode(std::u32string_view s);
    static void append(std::string& out, char32_t c);
};

}  // namespace rt
