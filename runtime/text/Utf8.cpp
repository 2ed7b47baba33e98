/*
 * Converts between UTF-8 bytes and code points, replacing bad input instead of reporting an error.
 * Decoding reads a lead byte, gathers its continuation bytes and then judges the assembled value.
 * Encoding passes each code point through append, which applies the same surrogate and range test
 * as the decoder.
 */
#include "runtime/text/Utf8.h"

namespace rt {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

std::u32string Utf8::decode(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound for the result.
    out.reserve(s.size());
    std::size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra;
        char32_t c;
        char32_t min;
        // min is the smallest value that needs this length, so a smaller result is an overlong
        // form. C0 80 assembles to 0, below 0x80, and becomes one U+FFFD.
        if ((b & 0xE0) == 0xC0) { extra = 1; c = b & 0x1F; min = 0x80; }
        else if ((b & 0xF0) == 0xE0) { extra = 2; c = b & 0x0F; min = 0x800; }
        else if ((b & 0xF8) == 0xF0) { extra = 3; c = b & 0x07; min = 0x10000; }
        else { out.push_back(kReplacement); ++i; continue; }
        std::size_t j = i + 1;
        int got = 0;
        while (got < extra && j < n && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
            ++j;
            ++got;
        }
        // A truncated sequence consumes only its valid prefix, so the next lead byte is read again.
        if (got < extra || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
        out.push_back(c);
        // j is at least i + 1, so the loop advances on bad input too. E2 82 41 gives U+FFFD, then
        // "A".
        i = j;
    }
    return out;
}

void Utf8::append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) append(out, c);
    return out;
}

}  // namespace rt
