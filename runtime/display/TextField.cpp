/*
 * Holds formatted text and turns it into a cached layout that measuring, scrolling, caret
 * movement, hit tests and painting share. Text changes end in textChanged(), which marks the
 * layout stale, pulls selection and scroll back into range and resizes an auto-sized box; changes
 * of looks alone end in lookChanged(). Keys, typed text and pointer presses arrive through the
 * focus methods and edit by way of userInsert() and userDelete(), which report whether anything
 * changed so that CHANGE is sent once afterwards. Indices count UTF-32 characters, and anchor_ and
 * caret_ are the two ends of the selection, in either order.
 */
#include "runtime/display/TextField.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/Clock.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TextEvent.h"
#include "runtime/services/Clipboard.h"
#include "runtime/text/CharRestriction.h"
#include "runtime/text/HtmlText.h"
#include "runtime/text/TextLayout.h"
#include "runtime/text/Utf8.h"

namespace rt {

namespace {

constexpr std::uint32_t kBlinkMs = 530;
constexpr std::uint32_t kFocusedSelection = 0x3875D7;
constexpr std::uint32_t kIdleSelection = 0xC8C8C8;

// "\r\n" and "\r" become "\n".
std::u32string decodeText(const std::string& utf8) {
    std::u32string in = Utf8::decode(utf8);
    std::u32string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r') {
            out.push_back('\n');
            if (i + 1 < in.size() && in[i + 1] == '\n') ++i;
        } else {
            out.push_back(in[i]);
        }
    }
    return out;
}

bool isBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == 0xA0 || c == 0x3000; }

void setSource(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

double sane(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

}  // namespace

TextField::TextField() = default;
TextField::~TextField() = default;

// ---------------------------------------------------------------- text

std::string TextField::text() const { return Utf8::encode(content_.chars()); }

void TextField::setText(const std::string& utf8) {
    std::u32string s = decodeText(utf8);
    // Texts refreshed every frame with the same words (counters, the FPS read-out) cost nothing.
    const auto& runs = content_.runs();
    // The format counts too: the same words in another format, or in several runs, are laid out
    // again in the default format.
    bool same = s == content_.chars() && (runs.empty() || (runs.size() == 1 && runs[0].format == defaultFormat_));
    if (same) return;
    content_.assign(std::move(s), defaultFormat_);
    textChanged();
}

void TextField::appendText(const std::string& utf8) {
    content_.append(decodeText(utf8), defaultFormat_);
    textChanged();
}

void TextField::replaceSelectedText(const std::string& utf8) {
    std::u32string s = decodeText(utf8);
    std::size_t b = selectionBeginIndex(), e = selectionEndIndex();
    content_.replace(b, e, s, defaultFormat_);
    anchor_ = caret_ = b + s.size();
    textChanged();
}

std::string TextField::htmlText() const { return HtmlText::format(content_, defaultFormat_); }

void TextField::setHtmlText(const std::string& html) {
    content_ = HtmlText::parse(html, defaultFormat_);
    textChanged();
}

// ---------------------------------------------------------------- formats

void TextField::setDefaultTextFormat(const TextFormat& f) {
    // The characters keep their own formats, but the layout is also built from the default format
    // and so has to be made again.
    defaultFormat_.merge(f);
    textChanged();
}

void TextField::setTextFormat(const TextFormat& f, int begin, int end) {
    std::size_t len = content_.length();
    std::size_t b = begin < 0 ? 0 : std::min<std::size_t>(begin, len);
    // A negative begin means the whole text; a negative end means one character. With 10
    // characters, (3, -1) covers 3 to 4 and (3, 20) covers 3 to 10.
    std::size_t e = begin < 0 ? len : end < 0 ? std::min(b + 1, len) : std::min<std::size_t>(end, len);
    content_.applyFormat(b, e, f);
    textChanged();
}

TextFormat TextField::getTextFormat(int begin, int end) const {
    std::size_t len = content_.length();
    std::size_t b = begin < 0 ? 0 : std::min<std::size_t>(begin, len);
    std::size_t e = begin < 0 ? len : end < 0 ? std::min(b + 1, len) : std::min<std::size_t>(end, len);
    return content_.commonFormat(b, e, defaultFormat_);
}

std::uint32_t TextField::textColor() const {
    return (content_.empty() ? defaultFormat_ : content_.formatAt(0)).color.value_or(0);
}

void TextField::setTextColor(std::uint32_t rgb) {
    TextFormat f;
    f.color = rgb & 0xFFFFFF;
    // Both are set: the default format for text to come, the runs for the text already there.
    defaultFormat_.merge(f);
    content_.applyFormat(0, content_.length(), f);
    textChanged();
}

// ---------------------------------------------------------------- behaviour and look

void TextField::setType(TextFieldType t) {
    type_ = t;
    lookChanged();
}

void TextField::setSelectable(bool v) {
    selectable_ = v;
    lookChanged();
}

void TextField::setWordWrap(bool v) {
    if (wordWrap_ == v) return;
    wordWrap_ = v;
    scrollH_ = 0;
    textChanged();
}

void TextField::setAutoSize(TextFieldAutoSize a) {
    autoSize_ = a;
    applyAutoSize();
    clampScroll();
    lookChanged();
}

void TextField::setRestrict(std::optional<std::string> pattern) {
    restrictPattern_ = std::move(pattern);
    // Filters only what the user types or pastes, through userInsert(); text set by code is not
    // checked. No pattern means no filter.
    restriction_ = restrictPattern_ ? std::make_unique<CharRestriction>(*restrictPattern_) : nullptr;
}

void TextField::setAlwaysShowSelection(bool v) {
    alwaysShowSelection_ = v;
    lookChanged();
}

void TextField::setBoxSize(double w, double h) {
    w = sane(w);
    h = sane(h);
    // The width shapes the layout only when lines wrap; otherwise the cached one stays good.
    if (w != boxW_ && wordWrap_) ++layoutVersion_;
    boxW_ = w;
    boxH_ = h;
    applyAutoSize();
    clampScroll();
    lookChanged();
}

void TextField::setBorder(bool v) { border_ = v; lookChanged(); }
void TextField::setBorderColor(std::uint32_t rgb) { borderColor_ = rgb & 0xFFFFFF; lookChanged(); }
void TextField::setBackground(bool v) { background_ = v; lookChanged(); }
void TextField::setBackgroundColor(std::uint32_t rgb) { backgroundColor_ = rgb & 0xFFFFFF; lookChanged(); }

// ---------------------------------------------------------------- layout and measures

const TextLayout& TextField::layout() const {
    if (!layout_) layout_ = std::make_unique<TextLayout>();
    if (builtVersion_ != layoutVersion_) {
        layout_->build(content_, defaultFormat_, wordWrap_ ? std::max(0.0, boxW_ - 2 * kGutter) : -1);
        builtVersion_ = layoutVersion_;
    }
    return *layout_;
}

double TextField::textWidth() const { return layout().width(); }
double TextField::textHeight() const { return layout().height(); }
int TextField::numLines() const { return layout().lineCount(); }

void TextField::textChanged() {
    // The order matters: the version goes up first so that applyAutoSize() measures the new text,
    // and the scroll is clamped after it because its range depends on the box size.
    ++layoutVersion_;
    std::size_t len = content_.length();
    anchor_ = std::min(anchor_, len);
    caret_ = std::min(caret_, len);
    applyAutoSize();
    clampScroll();
    lookChanged();
}

void TextField::lookChanged() {
    ++version_;
    invalidate();
}

void TextField::applyAutoSize() {
    if (autoSize_ == TextFieldAutoSize::None) return;
    const TextLayout& l = layout();
    // An empty field that can be edited keeps the height of one line, so the caret has room; other
    // empty fields shrink to their gutters.
    double textH = content_.empty() ? (canEdit() && !l.lines().empty() ? l.lines().front().height : 0) : l.height();
    double h = textH + 2 * kGutter;
    double w = wordWrap_ ? boxW_ : l.width() + 2 * kGutter;
    double dx = 0;
    if (!wordWrap_) {
        // A box going from 100 to 60 wide moves by 20 when centred and by 40 when right-aligned,
        // so the middle or the right edge stays.
        if (autoSize_ == TextFieldAutoSize::Center) dx = (boxW_ - w) / 2;
        else if (autoSize_ == TextFieldAutoSize::Right) dx = boxW_ - w;
    }
    if (dx != 0) {
        // The kept edge stays put in the parent, whatever the field's rotation and scale.
        Point v = matrix().applyVector({dx, 0});
        setX(x() + v.x);
        setY(y() + v.y);
    }
    // Neither new size makes the layout stale: with wrapping the width is unchanged, and without
    // it the width plays no part.
    boxW_ = w;
    boxH_ = h;
}

double TextField::originX() const {
    double ox = kGutter - scrollH_;
    if (!wordWrap_) {
        const TextLayout& l = layout();
        double avail = boxW_ - 2 * kGutter;
        double spare = avail - l.width();
        // Only text narrower than the box is shifted: 40 spare units move centred text by 20 and
        // right-aligned text by 40. The first character's alignment counts for the whole field.
        if (spare > 0) {
            auto align = (content_.empty() ? defaultFormat_ : content_.formatAt(0)).align.value_or(TextFormat::Align::Left);
            if (align == TextFormat::Align::Center) ox += spare / 2;
            else if (align == TextFormat::Align::Right) ox += spare;
        }
    }
    return ox;
}

double TextField::lineTop(int line) const {
    const auto& lines = layout().lines();
    if (lines.empty()) return 0;
    return lines[std::clamp(line, 0, static_cast<int>(lines.size()) - 1)].top;
}

double TextField::originY() const { return kGutter - lineTop(scrollV_ - 1); }

int TextField::maxScrollV() const {
    const auto& lines = layout().lines();
    if (lines.empty()) return 1;
    double visible = boxH_ - 2 * kGutter;
    double bottom = lines.back().top + lines.back().height;
    for (std::size_t s = 0; s < lines.size(); ++s)
        if (bottom - lines[s].top <= visible + 0.01) return static_cast<int>(s) + 1;
    return static_cast<int>(lines.size());
}

int TextField::bottomScrollV() const {
    const auto& lines = layout().lines();
    if (lines.empty()) return 1;
    double visible = boxH_ - 2 * kGutter;
    int first = scrollV_ - 1;
    // Starting at the first line means that a line taller than the box still counts as shown.
    int last = first;
    for (int i = first; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i].top + lines[i].height - lines[first].top > visible + 0.01) break;
        last = i;
    }
    return last + 1;
}

int TextField::scrollV() const { return scrollV_; }

void TextField::setScrollV(int line) {
    int clamped = std::clamp(line, 1, maxScrollV());
    if (clamped == scrollV_) return;
    scrollV_ = clamped;
    lookChanged();
}

void TextField::clampScroll() {
    // Scrolled to the top and the left edge, nothing can be out of range: no layout is needed to
    // know, so a changed text is laid out only when it is drawn or measured.
    if (scrollV_ == 1 && scrollH_ == 0) return;
    scrollV_ = std::clamp(scrollV_, 1, maxScrollV());
    double avail = boxW_ - 2 * kGutter;
    // One unit beyond the text leaves room for the caret behind the last character: a text 200
    // wide in 100 available can scroll to 101. The inner max keeps the upper limit from falling
    // below 0, which std::clamp doesn't allow.
    scrollH_ = wordWrap_ ? 0 : std::clamp(scrollH_, 0.0, std::max(0.0, layout().width() - avail + 1));
}

void TextField::scrollToCaret() {
    const TextLayout& l = layout();
    // Scrolls no further than needed: up straight to the caret's line, down one line at a time
    // until it shows or the end of the range is reached.
    int line = l.lineOf(caret_) + 1;
    if (line < scrollV_) scrollV_ = line;
    while (bottomScrollV() < line && scrollV_ < maxScrollV()) ++scrollV_;
    if (!wordWrap_) {
        double avail = boxW_ - 2 * kGutter;
        double cx = l.caretRect(caret_).x;
        if (cx - scrollH_ < 0) scrollH_ = cx;
        if (cx - scrollH_ > avail - 1) scrollH_ = cx - avail + 1;
    }
    clampScroll();
}

int TextField::getCharIndexAtPoint(double lx, double ly) const {
    if (!hitTestLocal(lx, ly, false)) return -1;
    auto c = layout().charAt(lx - originX(), ly - originY());
    return c ? static_cast<int>(*c) : -1;
}

int TextField::getLineIndexOfChar(int index) const {
    if (index < 0 || index >= length()) return -1;
    return layout().lineOf(static_cast<std::size_t>(index));
}

// ---------------------------------------------------------------- selection

void TextField::setSelection(int begin, int end) {
    std::size_t len = content_.length();
    // begin goes to the anchor and end to the caret, so (5, 2) selects 2 to 5 with the caret in
    // front. The view doesn't scroll.
    anchor_ = std::min<std::size_t>(std::max(begin, 0), len);
    caret_ = std::min<std::size_t>(std::max(end, 0), len);
    preferredX_ = -1;
    restartBlink();
    lookChanged();
}

std::string TextField::selectedText() const {
    std::size_t b = selectionBeginIndex(), e = selectionEndIndex();
    return Utf8::encode(std::u32string_view(content_.chars()).substr(b, e - b));
}

// ---------------------------------------------------------------- display object

std::optional<Rectangle> TextField::localBounds(bool) const { return Rectangle{0, 0, boxW_, boxH_}; }

bool TextField::hitTestLocal(double lx, double ly, bool) const { return lx >= 0 && ly >= 0 && lx < boxW_ && ly < boxH_; }

bool TextField::dispatchEvent(Event& event) {
    // A listener may drop the last reference to the field, which is still used after the dispatch.
    auto keep = weak_from_this().lock();
    bool result = DisplayObject::dispatchEvent(event);
    // A field has no children, so every pointer event dispatched here is aimed at the field itself.
    if (auto* me = dynamic_cast<MouseEvent*>(&event)) {
        if (event.type() == MouseEvent::CLICK) handleClick(me->stageX, me->stageY);
        else if (event.type() == MouseEvent::MOUSE_WHEEL && me->delta != 0) setScrollV(scrollV_ - me->delta);
    }
    return result;
}

// Ends the press begun in focusPointerDown(). A click that closes a drag selection follows no
// link; the flag is cleared first so that the next click can.
void TextField::handleClick(double stageX, double stageY) {
    bool selectedByDrag = dragSelected_;
    dragSelected_ = false;
    dragging_ = false;
    if (selectedByDrag) return;
    Point p = globalToLocal({stageX, stageY});
    int index = getCharIndexAtPoint(p.x, p.y);
    if (index < 0) return;
    const TextFormat& f = content_.formatAt(static_cast<std::size_t>(index));
    if (!f.isLink()) return;
    std::string target = *f.url;
    // Only a prefix counts: "event:shop" sends "shop", while other targets are sent whole.
    if (target.rfind("event:", 0) == 0) target.erase(0, 6);
    TextEvent link(TextEvent::LINK, target);
    DisplayObject::dispatchEvent(link);
}

// ---------------------------------------------------------------- focus and editing

bool TextField::canSelect() const {
    return type_ == TextFieldType::Input || (type_ == TextFieldType::Dynamic && selectable_);
}

bool TextField::takesFocus() const { return canSelect(); }

void TextField::focusChanged(bool focused) {
    focused_ = focused;
    dragging_ = false;
    restartBlink();
    lookChanged();
}

void TextField::restartBlink() { blinkStart_ = getTimer(); }

bool TextField::caretShown() const {
    if (!focused_ || !canEdit() || anchor_ != caret_) return false;
    // From 0 to 529 ms after a restart the quotient is 0 and the caret shows; from 530 to 1059 it
    // is 1 and the caret hides. A restart therefore shows it at once.
    return ((getTimer() - blinkStart_) / kBlinkMs) % 2 == 0;
}

void TextField::moveCaret(std::size_t index, bool extend) {
    caret_ = std::min(index, content_.length());
    // Without extend the selection collapses. preferredX_ is left alone, since Up and Down come
    // through here and need it on the next press.
    if (!extend) anchor_ = caret_;
    restartBlink();
    scrollToCaret();
    lookChanged();
}

std::size_t TextField::lineStart(std::size_t index) const {
    const TextLayout& l = layout();
    return l.lines()[l.lineOf(index)].begin;
}

std::size_t TextField::lineEnd(std::size_t index) const {
    const TextLayout& l = layout();
    return l.lines()[l.lineOf(index)].end;
}

// The caller must have set preferredX_. A move above the first line goes to the start of the text,
// one below the last line to its end.
std::size_t TextField::verticalTarget(int lineDelta) const {
    const TextLayout& l = layout();
    int line = l.lineOf(caret_) + lineDelta;
    if (line < 0) return 0;
    if (line >= l.lineCount()) return content_.length();
    const auto& target = l.lines()[line];
    return l.caretIndexAt(preferredX_, target.top + target.height / 2);
}

// Skips blanks, then the word before them: from the end of "one two " it stops at 4.
std::size_t TextField::wordLeft(std::size_t i) const {
    const auto& s = content_.chars();
    while (i > 0 && isBlank(s[i - 1])) --i;
    while (i > 0 && !isBlank(s[i - 1])) --i;
    return i;
}

// Skips the rest of the word, then the blanks, so it stops where the next word starts: in "one
// two", from 0 to 4.
std::size_t TextField::wordRight(std::size_t i) const {
    const auto& s = content_.chars();
    while (i < s.size() && !isBlank(s[i])) ++i;
    while (i < s.size() && isBlank(s[i])) ++i;
    return i;
}

void TextField::copySelection() const {
    if (anchor_ != caret_) Clipboard::setText(selectedText());
}

void TextField::sendChange() {
    Event change(Event::CHANGE);
    dispatchEvent(change);
}

bool TextField::userInsert(std::u32string s) {
    if (!canEdit()) return false;
    std::u32string clean;
    clean.reserve(s.size());
    for (char32_t c : s) {
        // Turned into a space before the filter, so in a single-line field the restriction must
        // allow the space. In a multi-line field line breaks pass unfiltered.
        if (c == '\n' && !multiline_) c = ' ';
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) continue;
        if (restriction_ && c != '\n' && !restriction_->allows(c)) continue;
        clean.push_back(c);
    }
    std::size_t b = selectionBeginIndex(), e = selectionEndIndex();
    if (maxChars_ > 0) {
        // Selected characters make room, as they are about to go: a limit of 10 with 8 present and
        // 3 selected leaves 5 kept and room for 5. The surplus is cut off the end.
        std::size_t kept = content_.length() - (e - b);
        std::size_t room = kept >= static_cast<std::size_t>(maxChars_) ? 0 : maxChars_ - kept;
        if (clean.size() > room) clean.resize(room);
    }
    if (clean.empty()) return false;
    content_.replace(b, e, clean, defaultFormat_);
    anchor_ = caret_ = b + clean.size();
    // An edit forgets the column kept for Up and Down; -1 means none.
    preferredX_ = -1;
    textChanged();
    restartBlink();
    scrollToCaret();
    return true;
}

bool TextField::userDelete(std::size_t begin, std::size_t end) {
    if (!canEdit() || begin >= end) return false;
    content_.replace(begin, end, U"", defaultFormat_);
    anchor_ = caret_ = begin;
    preferredX_ = -1;
    textChanged();
    restartBlink();
    scrollToCaret();
    return true;
}

void TextField::focusTextInput(const std::string& utf8) {
    auto keep = weak_from_this().lock();
    if (userInsert(decodeText(utf8))) sendChange();
}

void TextField::focusKeyDown(const KeyboardEvent& e) {
    if (!canSelect()) return;
    auto keep = weak_from_this().lock();
    const bool shift = e.shiftKey, ctrl = e.ctrlKey;
    const std::size_t len = content_.length();
    const std::size_t b = selectionBeginIndex(), en = selectionEndIndex();
    const bool hasSelection = b != en;
    bool changed = false;
    // Keys other than Up, Down and the page keys end a run of vertical moves, so the next one
    // takes its column from the caret again.
    if (e.keyCode != 38 && e.keyCode != 40 && e.keyCode != 33 && e.keyCode != 34) preferredX_ = -1;
    switch (e.keyCode) {
        case 37:  // Left
            // Without Shift, an arrow only collapses the selection to the side it points to and
            // moves no further.
            if (hasSelection && !shift) moveCaret(b, false);
            else moveCaret(ctrl ? wordLeft(caret_) : caret_ > 0 ? caret_ - 1 : 0, shift);
            break;
        case 39:  // Right
            if (hasSelection && !shift) moveCaret(en, false);
            else moveCaret(ctrl ? wordRight(caret_) : std::min(caret_ + 1, len), shift);
            break;
        case 38:  // Up
        case 40:  // Down
        case 33:  // Page Up
        case 34: {  // Page Down
            // Remembered across presses, so passing a short line doesn't lose the column.
            if (preferredX_ < 0) preferredX_ = layout().caretRect(caret_).x;
            int page = std::max(1, bottomScrollV() - scrollV_ + 1);
            int delta = e.keyCode == 38 ? -1 : e.keyCode == 40 ? 1 : e.keyCode == 33 ? -page : page;
            moveCaret(verticalTarget(delta), shift);
            break;
        }
        case 36:  // Home
            moveCaret(ctrl ? 0 : lineStart(caret_), shift);
            break;
        case 35:  // End
            moveCaret(ctrl ? len : lineEnd(caret_), shift);
            break;
        case 8:  // Backspace
            changed = hasSelection ? userDelete(b, en) : caret_ > 0 && userDelete(ctrl ? wordLeft(caret_) : caret_ - 1, caret_);
            break;
        case 46:  // Delete (Shift+Delete cuts)
            if (shift && hasSelection) copySelection();
            changed = hasSelection ? userDelete(b, en) : caret_ < len && userDelete(caret_, ctrl ? wordRight(caret_) : caret_ + 1);
            break;
        case 13:  // Enter
            if (multiline_) changed = userInsert(U"\n");
            break;
        case 65:  // A
            if (ctrl) {
                // Set directly, not through moveCaret(), so the view doesn't jump to the end.
                anchor_ = 0;
                caret_ = len;
                lookChanged();
            }
            break;
        case 67:  // C
            if (ctrl) copySelection();
            break;
        case 88:  // X
            if (ctrl && hasSelection && canEdit()) {
                copySelection();
                changed = userDelete(b, en);
            }
            break;
        case 86:  // V
            if (ctrl) changed = userInsert(decodeText(Clipboard::text()));
            break;
        case 45:  // Insert: Ctrl copies, Shift pastes
            if (ctrl) copySelection();
            else if (shift) changed = userInsert(decodeText(Clipboard::text()));
            break;
        default:
            break;
    }
    // Sent after the switch, when text, caret and scroll are settled, and once per key.
    if (changed) sendChange();
}

void TextField::focusPointerDown(double lx, double ly, bool shift) {
    if (!canSelect()) return;
    std::size_t index = layout().caretIndexAt(lx - originX(), ly - originY());
    caret_ = index;
    if (!shift) anchor_ = index;
    dragging_ = true;
    dragSelected_ = false;
    preferredX_ = -1;
    restartBlink();
    lookChanged();
}

void TextField::focusPointerDrag(double lx, double ly) {
    if (!canSelect()) return;
    std::size_t index = layout().caretIndexAt(lx - originX(), ly - originY());
    if (index == caret_) return;
    caret_ = index;
    // Stays set even if the pointer returns to the anchor, so the click that follows opens no
    // link.
    if (anchor_ != caret_) dragSelected_ = true;
    restartBlink();
    scrollToCaret();
    lookChanged();
}

// ---------------------------------------------------------------- drawing

std::uint64_t TextField::contentVersion() const {
    sampledVersion_ = version_;
    sampledCaret_ = caretShown();
    return version_ * 2 + (sampledCaret_ ? 1 : 0);
}

void TextField::paintContent(cairo_t* cr) const {
    if (boxW_ <= 0 || boxH_ <= 0) return;
    const TextLayout& l = layout();
    const double ox = originX(), oy = originY();
    // The band of the layout that shows: from the first scrolled-to line down to the box's bottom.
    const double top = lineTop(scrollV_ - 1), bottom = boxH_ - oy;

    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, boxW_, boxH_);
    cairo_clip(cr);

    if (background_) {
        setSource(cr, backgroundColor_);
        cairo_paint(cr);
    }

    std::size_t b = selectionBeginIndex(), e = selectionEndIndex();
    bool showSelection = b != e && (focused_ || alwaysShowSelection_);
    std::vector<Rectangle> rects;
    if (showSelection) {
        rects = l.rangeRects(b, e, top, bottom);
        setSource(cr, focused_ ? kFocusedSelection : kIdleSelection);
        for (auto& r : rects) cairo_rectangle(cr, ox + r.x, oy + r.y, r.width, r.height);
        cairo_fill(cr);
    }

    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    l.paint(cr, top, bottom);
    if (showSelection && focused_) {
        // Selected text turns white on the highlight: the glyphs drawn again, used as a mask for white
        // (much faster than filling their outlines).
        cairo_new_path(cr);
        for (auto& r : rects) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
        cairo_push_group(cr);
        l.paint(cr, top, bottom);
        cairo_pattern_t* glyphs = cairo_pop_group(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_mask(cr, glyphs);
        cairo_pattern_destroy(glyphs);
    }
    cairo_restore(cr);

    // A sample taken for an older version says nothing of the present caret, so it is worked out
    // anew.
    bool caret = sampledVersion_ == version_ ? sampledCaret_ : caretShown();
    if (caret) {
        Rectangle r = l.caretRect(caret_);
        const TextFormat& f = caret_ > 0 && caret_ <= content_.length() ? content_.formatAt(caret_ - 1) : defaultFormat_;
        setSource(cr, f.color.value_or(0));
        cairo_rectangle(cr, std::floor(ox + r.x), oy + r.y, 1, r.height);
        cairo_fill(cr);
    }

    if (border_) {
        setSource(cr, borderColor_);
        cairo_set_line_width(cr, 1);
        // Half a unit in, because a line of width 1 covers half a unit on each side: a box 100
        // wide is stroked from 0 to 100 and the clip cuts nothing off.
        cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, boxW_ - 1), std::max(0.0, boxH_ - 1));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace rt
