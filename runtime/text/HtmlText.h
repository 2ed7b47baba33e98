#pragma once
// The small HTML subset of text fields: <a href>, <b>, <i>, <u>, <font color size face>, <br>,
// <p align>, and the entities &lt; &gt; &amp; &quot; &apos; &nbsp; &#N; &#xN;.
// Parsing is forgiving, as the markup may come from outside: unknown tags are dropped with their
// content kept, a '<' that opens no tag stays text, unmatched closing tags are ignored.
#include <string>
#include <string_view>

#include "runtime/display/TextFormat.h"
#include "runtime/text/FormattedText.h"

namespace rt {

class HtmlText {
public:
    // Text outside every tag takes `base`; tags change members of it.
    static FormattedText parse(std::string_view html, const TextFormat& base);
    // Markup that parse() with the same base turns back into the same text and formats
    // (font, size, colour, bold, italic, underline, link; alignment of the first paragraph).
    static std::string format(const FormattedText& text, const TextFormat& base);
};

}  // namespace rt
