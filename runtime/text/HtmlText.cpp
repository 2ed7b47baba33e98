/*
 * Converts a small HTML subset into formatted text and back. On the way in, a scanner cuts the
 * markup into text pieces and tags: text is decoded and appended in the format on top of a stack,
 * opening tags push a changed copy of that format, and closing tags drop back to an earlier one.
 * The end of a paragraph is only remembered, and turns into a line break when more content
 * follows. On the way out, each run is wrapped in the tags its format calls for and its characters
 * are escaped.
 */
#include "runtime/text/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "runtime/text/Utf8.h"

namespace rt {

namespace {

std::string lower(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    bool selfClosing = false;
    std::map<std::string, std::string> attrs;  // lower-case names, raw values (entities decoded)
};

std::u32string decodeEntities(std::string_view s);

// Reads a tag from the inside of <...>; false when it is not well formed.
bool parseTag(std::string_view in, Tag& tag) {
    // Expects a fresh Tag, since flags are only switched on and attributes only added. After a
    // false result the tag may be half filled.
    std::size_t i = 0, n = in.size();
    if (i < n && in[i] == '/') { tag.closing = true; ++i; }
    std::size_t nameStart = i;
    while (i < n && (std::isalnum(static_cast<unsigned char>(in[i])) || in[i] == ':' || in[i] == '-')) ++i;
    // A name must follow the '<' or "</" directly, so "< b>" and "<>" are not tags.
    if (i == nameStart) return false;
    tag.name = lower(in.substr(nameStart, i - nameStart));
    while (i < n) {
        while (i < n && std::isspace(static_cast<unsigned char>(in[i]))) ++i;
        if (i >= n) break;
        if (in[i] == '/') { tag.selfClosing = true; ++i; continue; }
        std::size_t an = i;
        while (i < n && !std::isspace(static_cast<unsigned char>(in[i])) && in[i] != '=' && in[i] != '/') ++i;
        if (i == an) return false;
        std::string attr = lower(in.substr(an, i - an));
        while (i < n && std::isspace(static_cast<unsigned char>(in[i]))) ++i;
        std::string value;
        if (i < n && in[i] == '=') {
            ++i;
            while (i < n && std::isspace(static_cast<unsigned char>(in[i]))) ++i;
            if (i < n && (in[i] == '"' || in[i] == '\'')) {
                char q = in[i++];
                std::size_t vs = i;
                while (i < n && in[i] != q) ++i;
                if (i >= n) return false;
                value = Utf8::encode(decodeEntities(in.substr(vs, i - vs)));
                ++i;
            } else {
                // An unquoted value runs to the next white space, so the slash in a/b belongs to
                // the value.
                std::size_t vs = i;
                while (i < n && !std::isspace(static_cast<unsigned char>(in[i]))) ++i;
                value = Utf8::encode(decodeEntities(in.substr(vs, i - vs)));
            }
        }
        // An attribute without '=' is stored with an empty value; a repeated one keeps its last
        // value.
        tag.attrs[attr] = value;
    }
    return true;
}

// Copies plain stretches and replaces the entities it knows. The output is not scanned again, so
// "&amp;lt;" becomes the text "&lt;" and not '<'. An '&' that starts nothing known is kept, and
// scanning resumes right behind it.
std::u32string decodeEntities(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t amp = s.find('&', i);
        if (amp == std::string_view::npos) {
            out += Utf8::decode(s.substr(i));
            break;
        }
        out += Utf8::decode(s.substr(i, amp - i));
        std::size_t semi = s.find(';', amp);
        bool done = false;
        // Allows at most nine characters between '&' and ';', so a semicolon far behind a plain
        // '&' is ignored. "&#1114111;", the highest code point, still fits.
        if (semi != std::string_view::npos && semi - amp <= 10) {
            std::string_view name = s.substr(amp + 1, semi - amp - 1);
            // Zero means that no entity was recognised, so a numeric reference to 0 has to be
            // refused below.
            char32_t c = 0;
            if (name == "lt") c = '<';
            else if (name == "gt") c = '>';
            else if (name == "amp") c = '&';
            else if (name == "quot") c = '"';
            else if (name == "apos") c = '\'';
            else if (name == "nbsp") c = 0xA0;
            else if (name.size() > 1 && name[0] == '#') {
                unsigned long v = 0;
                bool hex = name[1] == 'x' || name[1] == 'X';
                std::string_view digits = name.substr(hex ? 2 : 1);
                auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
                // The digits must be used up and name a code point that is no surrogate: "&#x41;"
                // gives 'A', while "&#65x;" and "&#xD800;" stay as typed.
                if (ec == std::errc() && p == digits.data() + digits.size() && !digits.empty() && v > 0 && v <= 0x10FFFF &&
                    !(v >= 0xD800 && v <= 0xDFFF))
                    c = static_cast<char32_t>(v);
            }
            if (c) {
                out.push_back(c);
                i = semi + 1;
                done = true;
            }
        }
        if (!done) {
            out.push_back('&');
            i = amp + 1;
        }
    }
    return out;
}

// Strips "#" or "0x" first, because from_chars reads neither in base 16. Short values fill the low
// digits, so "#FF" gives 0x0000FF; more than six digits or a stray character gives no colour.
std::optional<std::uint32_t> parseColor(std::string v) {
    if (!v.empty() && v[0] == '#') v.erase(0, 1);
    else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) v.erase(0, 2);
    if (v.empty() || v.size() > 6) return std::nullopt;
    std::uint32_t c = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), c, 16);
    if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
    return c;
}

// Absolute ("11") or relative ("+2", "-1") sizes; sizes stay within a sane range.
std::optional<double> parseSize(const std::string& v, double current) {
    if (v.empty()) return std::nullopt;
    bool rel = v[0] == '+' || v[0] == '-';
    std::string_view digits(v.data() + (rel ? 1 : 0), v.size() - (rel ? 1 : 0));
    int n = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || p != digits.data() + digits.size()) return std::nullopt;
    // With a current size of 12, "+2" gives 14, and "-20" gives -8, which the clamp lifts to 1.
    double s = rel ? current + (v[0] == '-' ? -n : n) : n;
    return std::clamp(s, 1.0, 500.0);
}

// Holds the state of a single parse. The bottom level of the stack is the base format under an
// empty name, and it stays there so that current() has a format to return. run() moves the result
// out, so an instance serves one call.
class Parser {
public:
    explicit Parser(const TextFormat& base) { stack_.push_back({"", base}); }

    FormattedText run(std::string_view html) {
        std::size_t i = 0, n = html.size();
        while (i < n) {
            std::size_t lt = html.find('<', i);
            if (lt == std::string_view::npos) lt = n;
            if (lt > i) text(html.substr(i, lt - i));
            if (lt >= n) break;
            if (html.compare(lt, 4, "<!--") == 0) {
                std::size_t end = html.find("-->", lt + 4);
                // A comment that is never closed swallows the rest of the input.
                i = end == std::string_view::npos ? n : end + 3;
                continue;
            }
            std::size_t gt = html.find('>', lt + 1);
            Tag tag;
            // On failure only the '<' is consumed, so a later tag still counts: in "1 < 2
            // <b>x</b>" the first try sees " 2 <b" and fails, then "<b>" is found on its own.
            if (gt == std::string_view::npos || !parseTag(html.substr(lt + 1, gt - lt - 1), tag)) {
                text("<");
                i = lt + 1;
                continue;
            }
            handle(tag);
            i = gt + 1;
        }
        return std::move(out_);
    }

private:
    struct Level {
        std::string tag;
        TextFormat format;
    };

    const TextFormat& current() const { return stack_.back().format; }

    void text(std::string_view raw) {
        std::u32string s = decodeEntities(raw);
        // Line breaks of the markup source itself become plain line breaks, as typed.
        std::u32string norm;
        norm.reserve(s.size());
        for (std::size_t k = 0; k < s.size(); ++k) {
            if (s[k] == '\r') {
                norm.push_back('\n');
                if (k + 1 < s.size() && s[k + 1] == '\n') ++k;
            } else {
                norm.push_back(s[k]);
            }
        }
        if (norm.empty()) return;
        // The break owed by a paragraph is written only now that text follows it, so
        // "<p>a</p><p>b</p>" gives "a\nb" without a break at the end.
        if (pendingBreak_) {
            out_.append(U"\n", current());
            pendingBreak_ = false;
        }
        out_.append(norm, current());
    }

    void push(const std::string& name, TextFormat f) { stack_.push_back({name, std::move(f)}); }

    // Searches from the innermost level outwards and removes the match with everything above it:
    // in "<b><i>x</b>y" the italic ends together with the bold. The loop stops before index 0, and
    // without a match the stack is unchanged.
    void pop(const std::string& name) {
        for (std::size_t k = stack_.size(); k-- > 1;) {
            if (stack_[k].tag == name) {
                stack_.resize(k);
                return;
            }
        }
    }

    void handle(const Tag& tag) {
        if (tag.name == "br") {
            if (!tag.closing) {
                // The owed paragraph break comes before the tag's own, so "<p>a</p><br>b" has two
                // breaks.
                if (pendingBreak_) out_.append(U"\n", current()), pendingBreak_ = false;
                out_.append(U"\n", current());
            }
            return;
        }
        if (tag.name == "p") {
            if (tag.closing) {
                pop("p");
                if (!out_.empty()) pendingBreak_ = true;
                return;
            }
            if (!out_.empty() && out_.chars().back() != '\n') pendingBreak_ = true;
            TextFormat f = current();
            auto a = tag.attrs.find("align");
            if (a != tag.attrs.end()) {
                std::string v = lower(a->second);
                if (v == "center") f.align = TextFormat::Align::Center;
                else if (v == "right") f.align = TextFormat::Align::Right;
                else if (v == "left") f.align = TextFormat::Align::Left;
            }
            if (!tag.selfClosing) push("p", f);
            return;
        }
        if (tag.closing) {
            pop(tag.name);
            return;
        }
        // Must be a copy: the enclosing level keeps its own format, and push may reallocate the
        // stack.
        TextFormat f = current();
        if (tag.name == "b" || tag.name == "strong") f.bold = true;
        else if (tag.name == "i" || tag.name == "em") f.italic = true;
        else if (tag.name == "u") f.underline = true;
        else if (tag.name == "a") {
            auto h = tag.attrs.find("href");
            f.url = h != tag.attrs.end() ? h->second : std::string();
        } else if (tag.name == "font") {
            // A colour or size that does not parse leaves the inherited one in place.
            if (auto c = tag.attrs.find("color"); c != tag.attrs.end())
                if (auto v = parseColor(c->second)) f.color = *v;
            if (auto s = tag.attrs.find("size"); s != tag.attrs.end())
                if (auto v = parseSize(s->second, f.size.value_or(12))) f.size = *v;
            if (auto face = tag.attrs.find("face"); face != tag.attrs.end() && !face->second.empty()) f.font = face->second;
        } else {
            return;  // unknown tag: content kept in the current format
        }
        if (!tag.selfClosing) push(tag.name, f);
    }

    std::vector<Level> stack_;
    FormattedText out_;
    bool pendingBreak_ = false;
};

void escapeInto(std::string& out, std::u32string_view s) {
    for (char32_t c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\n': out += "<br/>"; break;
            default: Utf8::append(out, c);
        }
    }
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

FormattedText HtmlText::parse(std::string_view html, const TextFormat& base) { return Parser(base).run(html); }

std::string HtmlText::format(const FormattedText& text, const TextFormat& base) {
    std::string out;
    // Only the alignment of the first run is looked at, and a single paragraph tag then encloses
    // the whole text.
    bool para = !text.empty() && text.runs().front().format.align != base.align;
    if (para) {
        auto a = text.runs().front().format.align.value_or(TextFormat::Align::Left);
        out += a == TextFormat::Align::Center ? "<p align=\"center\">" : a == TextFormat::Align::Right ? "<p align=\"right\">" : "<p align=\"left\">";
    }
    std::size_t pos = 0;
    for (auto& run : text.runs()) {
        const TextFormat& f = run.format;
        // Each closing tag is put in front of the earlier ones, so the nesting mirrors the opening
        // order: a bold italic run becomes "<b><i>x</i></b>".
        std::string open, close;
        if (f.isLink()) {
            open += "<a href=\"";
            escapeInto(open, Utf8::decode(*f.url));
            open += "\">";
            close = "</a>" + close;
        }
        std::string fontAttrs;
        if (f.font != base.font && f.font) {
            fontAttrs += " face=\"";
            escapeInto(fontAttrs, Utf8::decode(*f.font));
            fontAttrs += "\"";
        }
        // Rounded because parseSize accepts whole numbers only: 11.6 is written as 12.
        if (f.size != base.size && f.size) fontAttrs += " size=\"" + number(std::round(*f.size)) + "\"";
        if (f.color != base.color && f.color) {
            char buf[16];
            // Padded to six digits, the most that parseColor takes: 0xFF is written as "#0000FF".
            std::snprintf(buf, sizeof buf, "#%06X", *f.color & 0xFFFFFF);
            fontAttrs += std::string(" color=\"") + buf + "\"";
        }
        if (!fontAttrs.empty()) {
            open += "<font" + fontAttrs + ">";
            close = "</font>" + close;
        }
        if (f.bold.value_or(false) != base.bold.value_or(false) && f.bold.value_or(false)) { open += "<b>"; close = "</b>" + close; }
        if (f.italic.value_or(false) != base.italic.value_or(false) && f.italic.value_or(false)) { open += "<i>"; close = "</i>" + close; }
        if (f.underline.value_or(false) != base.underline.value_or(false) && f.underline.value_or(false)) { open += "<u>"; close = "</u>" + close; }
        out += open;
        escapeInto(out, std::u32string_view(text.chars()).substr(pos, run.length));
        out += close;
        pos += run.length;
    }
    if (para) out += "</p>";
    return out;
}

}  // namespace rt
