#pragma once
// Text as code points with its formats in runs. Indices are code point positions.
// Runs cover the text exactly, are never empty, and neighbours always differ (they merge).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/TextFormat.h"

namespace rt {

class FormattedText {
public:
    struct Run {
        std::size_t length;
        TextFormat format;
    };

    const std::u32string& chars() const { return chars_; }
    std::size_t length() const { return chars_.size(); }
    bool empty() const { return chars_.empty(); }
    const std::vector<Run>& runs() const { return runs_; }

    void assign(std::u32string text, const TextFormat& format);
    void append(std::u32string_view text, const TextFormat& format);
    // Replaces [begin, end) (clamped) by text in the given format.
    void replace(std::size_t begin, std::size_t end, std::u32string_view text, const TextFormat& format);
    // Applies the set members of `partial` to [begin, end) (clamped).
    void applyFormat(std::size_t begin, std::size_t end, const TextFormat& partial);

    // Format of the character at i (i < length()).
    const TextFormat& formatAt(std::size_t i) const;
    // The members shared by every character of [begin, end); `fallback` for an empty range.
    TextFormat commonFormat(std::size_t begin, std::size_t end, const TextFormat& fallback) const;

private:
    // Splits runs so that a run boundary lies at pos; returns the index of the run starting there.
    std::size_t splitAt(std::size_t pos);
    void coalesce();

    std::u32string chars_;
    std::vector<Run> runs_;
};

}  // namespace rt
