/*
 * Edits a text together with the runs that hold its formats. Range edits first split the runs at
 * both ends, so that they can work on whole runs, and then merge equal neighbours again with
 * coalesce. The characters and the run lengths must change together, since positions are found by
 * adding up run lengths from the start.
 */
#include "runtime/text/FormattedText.h"

#include <algorithm>

namespace rt {

void FormattedText::assign(std::u32string text, const TextFormat& format) {
    chars_ = std::move(text);
    runs_.clear();
    if (!chars_.empty()) runs_.push_back({chars_.size(), format});
}

void FormattedText::append(std::u32string_view text, const TextFormat& format) {
    if (text.empty()) return;
    chars_.append(text);
    if (!runs_.empty() && runs_.back().format == format)
        runs_.back().length += text.size();
    else
        runs_.push_back({text.size(), format});
}

// With runs of length 5 and 3, pos 2 cuts the first into 2 and 3 and returns 1. A pos already on a
// boundary splits nothing, and a pos at the end of the text returns runs_.size().
std::size_t FormattedText::splitAt(std::size_t pos) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (start == pos) return i;
        std::size_t end = start + runs_[i].length;
        if (pos < end) {
            Run tail{end - pos, runs_[i].format};
            runs_[i].length = pos - start;
            runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
        start = end;
    }
    return runs_.size();
}

void FormattedText::coalesce() {
    std::vector<Run> out;
    out.reserve(runs_.size());
    for (auto& r : runs_) {
        if (r.length == 0) continue;
        if (!out.empty() && out.back().format == r.format)
            out.back().length += r.length;
        else
            out.push_back(std::move(r));
    }
    runs_ = std::move(out);
}

void FormattedText::replace(std::size_t begin, std::size_t end, std::u32string_view text, const TextFormat& format) {
    end = std::min(end, chars_.size());
    // Clamping begin to the clamped end keeps the range from running backwards; a begin beyond the
    // text becomes an insertion at its end.
    begin = std::min(begin, end);
    std::size_t first = splitAt(begin);
    // begin must be split first: a split at end happens at or after it, so the index in first
    // stays valid. For an empty range both indices are equal and no run is erased.
    std::size_t last = splitAt(end);
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(first), runs_.begin() + static_cast<std::ptrdiff_t>(last));
    if (!text.empty()) runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(first), Run{text.size(), format});
    chars_.replace(begin, end - begin, text);
    coalesce();
}

void FormattedText::applyFormat(std::size_t begin, std::size_t end, const TextFormat& partial) {
    end = std::min(end, chars_.size());
    if (begin >= end) return;
    std::size_t first = splitAt(begin);
    std::size_t last = splitAt(end);
    for (std::size_t i = first; i < last; ++i) runs_[i].format.merge(partial);
    // Merging the format in can make neighbouring runs equal, and the splits may have cut runs
    // that did not change.
    coalesce();
}

const TextFormat& FormattedText::formatAt(std::size_t i) const {
    std::size_t start = 0;
    for (auto& r : runs_) {
        if (i < start + r.length) return r.format;
        start += r.length;
    }
    // Reached when i lies past the last character. An empty text has no runs, so it must not be
    // asked.
    return runs_.back().format;
}

TextFormat FormattedText::commonFormat(std::size_t begin, std::size_t end, const TextFormat& fallback) const {
    end = std::min(end, chars_.size());
    if (begin >= end) return fallback;
    std::optional<TextFormat> common;
    std::size_t start = 0;
    for (auto& r : runs_) {
        std::size_t rEnd = start + r.length;
        // Takes the runs that overlap the range; a run that ends exactly at begin shares no
        // character with it and is passed over.
        if (rEnd > begin && start < end) {
            if (!common)
                common = r.format;
            else
                common->intersect(r.format);
        }
        start = rEnd;
        if (start >= end) break;
    }
    return common ? *common : fallback;
}

}  // namespace rt
