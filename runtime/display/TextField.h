#pragma once
// A box of text: static labels, dynamic texts set by code, and input fields the user types into.
//
// Box: the field's own rectangle, (0,0) to (boxWidth, boxHeight) in its local space; it is its
// bounds and its pointer area. The transform scales it like any object, so width()/height() read
// the transformed box and setWidth() rescales; the box itself changes with setBoxSize(), or by
// itself with autoSize. Text sits 2 px inside the box on every side.
//
// Indices (selection, caret, format ranges, maxChars) count code points, so a Cyrillic letter is
// one position. Line breaks are "\n"; "\r\n" and "\r" given to the field become "\n".
//
// Events: "change" (Event::CHANGE, not bubbling) after each edit by the user, never after calls from
// code; "link" (TextEvent::LINK) when a click lands on linked text, with the link's target. The field
// opens nothing itself: a listener decides what a target means and opens ordinary URLs.
//
// Keyboard focus: input fields and selectable fields take it; the input router hands them presses,
// drags, keys and typed text through the focus virtuals of DisplayObject.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/TextFormat.h"
#include "runtime/text/FormattedText.h"

typedef struct _cairo cairo_t;

namespace rt {

class TextLayout;
class CharRestriction;

enum class TextFieldType { Static, Dynamic, Input };
enum class TextFieldAutoSize { None, Left, Center, Right };

class TextField : public DisplayObject {
public:
    // Gap between the box and the text, on each side.
    static constexpr double kGutter = 2;

    TextField();
    ~TextField() override;

    DisplayKind kind() const override { return DisplayKind::Text; }

    // --- text
    std::string text() const;
    // Replaces the whole text, in the default format. The selection is kept where it still fits.
    void setText(const std::string& utf8);
    // Adds text at the end in the default format; the selection stays.
    void appendText(const std::string& utf8);
    // Replaces the selection (or inserts at the caret) as typing would, but sends no "change".
    void replaceSelectedText(const std::string& utf8);
    // The text as markup of the tag subset <a href>, <b>, <i>, <u>, <font color size face>, <br>, <p align>.
    std::string htmlText() const;
    void setHtmlText(const std::string& html);
    // Number of characters.
    int length() const { return static_cast<int>(content_.length()); }

    // --- formats
    // The format of text that code or the user adds from now on. Members it leaves unset keep
    // their current value, so the default format stays complete.
    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& f);
    // Applies the members f sets to [begin, end): the whole text when begin < 0, the one character
    // at begin when end < 0. Indices are clamped. The default format does not change.
    void setTextFormat(const TextFormat& f, int begin = -1, int end = -1);
    // The members shared by every character of the same kind of range; an empty range or text
    // answers with the default format.
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    // The colour of the first character (the default format's when empty); setting it recolours
    // the whole text and the default format.
    std::uint32_t textColor() const;
    void setTextColor(std::uint32_t rgb);

    // --- behaviour
    TextFieldType type() const { return type_; }
    void setType(TextFieldType t);
    // Whether the user may select (and copy) the text of a dynamic field; input fields always are.
    bool selectable() const { return selectable_; }
    void setSelectable(bool v);
    // Enter types a line break; without it Enter is ignored and pasted line breaks become blanks.
    bool multiline() const { return multiline_; }
    void setMultiline(bool v) { multiline_ = v; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    // The box follows the text: Left keeps the left edge, Center the middle, Right the right edge.
    // With wordWrap the width stays and only the height follows.
    TextFieldAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextFieldAutoSize a);
    // Most characters the user may bring in by typing or pasting (0: no limit). Code is not limited.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
    // Characters the user may type (see CharRestriction for the pattern); nullopt allows all.
    const std::optional<std::string>& restrict() const { return restrictPattern_; }
    void setRestrict(std::optional<std::string> pattern);
    // The selection stays drawn while the field has no focus.
    bool alwaysShowSelection() const { return alwaysShowSelection_; }
    void setAlwaysShowSelection(bool v);

    // --- box and look
    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    void setBoxSize(double w, double h);
    void setBoxWidth(double w) { setBoxSize(w, boxH_); }
    void setBoxHeight(double h) { setBoxSize(boxW_, h); }
    bool border() const { return border_; }
    void setBorder(bool v);
    std::uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(std::uint32_t rgb);
    bool background() const { return background_; }
    void setBackground(bool v);
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::uint32_t rgb);

    // --- measures (laid out on demand; no window needed)
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // 1-based index of the first line shown; set values are clamped to 1..maxScrollV.
    int scrollV() const;
    void setScrollV(int line);
    int maxScrollV() const;
    // 1-based index of the last line shown whole.
    int bottomScrollV() const;
    // Character under a local point, or -1.
    int getCharIndexAtPoint(double lx, double ly) const;
    // Index of the line holding a character (0-based).
    int getLineIndexOfChar(int index) const;

    // --- selection
    // Both ends are clamped to the text; begin may lie after end (a backward selection).
    // The caret goes to `end`.
    void setSelection(int begin, int end);
    int selectionBeginIndex() const { return static_cast<int>(std::min(anchor_, caret_)); }
    int selectionEndIndex() const { return static_cast<int>(std::max(anchor_, caret_)); }
    int caretIndex() const { return static_cast<int>(caret_); }
    std::string selectedText() const;
    bool hasFocus() const { return focused_; }

    // --- display object
    std::optional<Rectangle> localBounds(bool includeStrokes) const override;
    bool hitTestLocal(double lx, double ly, bool forPointer) const override;
    bool dispatchEvent(Event& event) override;
    using DisplayObject::dispatchEvent;

    // --- keyboard focus
    bool takesFocus() const override;
    void focusKeyDown(const KeyboardEvent& e) override;
    void focusTextInput(const std::string& utf8) override;
    void focusPointerDown(double lx, double ly, bool shift) override;
    void focusPointerDrag(double lx, double ly) override;
    void focusChanged(bool focused) override;

    // --- rendering
    // Draws background, border, text, selection and caret in local coordinates, clipped to the box.
    void paintContent(cairo_t* cr) const;
    // Changes whenever the drawn look changes, the caret's blink included.
    std::uint64_t contentVersion() const;

private:
    const TextLayout& layout() const;
    // After any change of text, format or box: relayout, autoSize, redraw.
    void textChanged();
    void lookChanged();
    void applyAutoSize();
    // Top-left of the layout in local coordinates (gutter, alignment and scrolling).
    double originX() const;
    double originY() const;
    double lineTop(int line) const;
    void clampScroll();
    void scrollToCaret();
    void restartBlink();
    bool caretShown() const;

    // Editing by the user: all of them filter, limit, and tell "change" when the text changed.
    bool userInsert(std::u32string s);
    bool userDelete(std::size_t begin, std::size_t end);
    void sendChange();
    void moveCaret(std::size_t index, bool extend);
    std::size_t lineStart(std::size_t index) const;
    std::size_t lineEnd(std::size_t index) const;
    std::size_t verticalTarget(int lineDelta) const;
    std::size_t wordLeft(std::size_t index) const;
    std::size_t wordRight(std::size_t index) const;
    void copySelection() const;
    bool canEdit() const { return type_ == TextFieldType::Input; }
    bool canSelect() const;
    void handleClick(double stageX, double stageY);

    FormattedText content_;
    TextFormat defaultFormat_ = TextFormat::standard();
    TextFieldType type_ = TextFieldType::Dynamic;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::None;
    bool selectable_ = true;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool alwaysShowSelection_ = false;
    bool border_ = false;
    bool background_ = false;
    std::uint32_t borderColor_ = 0x000000;
    std::uint32_t backgroundColor_ = 0xFFFFFF;
    double boxW_ = 100, boxH_ = 100;
    int maxChars_ = 0;
    std::optional<std::string> restrictPattern_;
    std::unique_ptr<CharRestriction> restriction_;

    std::size_t anchor_ = 0, caret_ = 0;
    double preferredX_ = -1;  // kept across Up/Down moves
    int scrollV_ = 1;
    double scrollH_ = 0;
    bool focused_ = false;
    bool dragging_ = false;
    bool dragSelected_ = false;  // the current press made a selection: its click opens no link
    std::uint32_t blinkStart_ = 0;

    std::uint64_t version_ = 1;        // look
    std::uint64_t layoutVersion_ = 1;  // text, formats, box width, wrapping
    mutable std::uint64_t builtVersion_ = 0;
    mutable std::unique_ptr<TextLayout> layout_;
    // The caret phase seen by the last contentVersion(), so paint draws what the version promised.
    mutable std::uint64_t sampledVersion_ = 0;
    mutable bool sampledCaret_ = false;
};

}  // namespace rt
