// Selection, typing, editing keys, the clipboard, "change" and links.
#include <gtest/gtest.h>

#include "runtime/core/Clock.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/events/TextEvent.h"
#include "runtime/text/TextFieldTestUtil.h"

namespace rt {
namespace {

using testing::click;
using testing::inputField;
using testing::key;
using testing::ChangeCounter;

// Drives a TextField directly through its focus, key, text and pointer entry points, with no stage
// or router between, and checks the text, selection and caret after each step. Edits start from
// the current selection, so the order of calls inside a test matters: each key acts on the state
// the previous one left. ChangeCounter separates user edits from changes made by code. Indices
// count characters, not bytes, and a selection runs from its begin index up to but not including
// its end. The clipboard and the clock are shared by all fields, so copying in one field shows up
// in another.
TEST(TextFieldSelection, SetSelectionClampsToTheText) {
    struct Case {
        int a, b;
        int begin, end, caret;
    };
    // The text has 13 characters, so 13 is the highest valid index. Each index is clamped on its
    // own: {-5, 4} becomes 0 to 4, while {50, 60} collapses to an empty selection at 13.
    const Case cases[] = {
        {0, 200000, 0, 13, 13},  // the editor's "select everything"
        {0, 20000, 0, 13, 13},
        {3, 7, 3, 7, 7},
        {-5, 4, 0, 4, 4},
        {9, 2, 2, 9, 2},  // backward: the caret sits at the second index
        {50, 60, 13, 13, 13},
    };
    for (const auto& c : cases) {
        // A fresh field for each case keeps a selection from one row out of the next.
        TextField f;
        f.setText("Player Nelmo!");
        f.setSelection(c.a, c.b);
        EXPECT_EQ(f.selectionBeginIndex(), c.begin) << c.a << "," << c.b;
        EXPECT_EQ(f.selectionEndIndex(), c.end) << c.a << "," << c.b;
        EXPECT_EQ(f.caretIndex(), c.caret) << c.a << "," << c.b;
    }
}

TEST(TextFieldSelection, ShorterTextPullsTheSelectionIn) {
    TextField f;
    f.setText("Wait a moment, please...");
    f.setSelection(0, 10000);
    // The old selection covers 24 characters. It survives the new text but its end is cut to 5, so
    // the whole of "error" is selected rather than nothing.
    f.setText("error");
    EXPECT_EQ(f.selectionBeginIndex(), 0);
    EXPECT_EQ(f.selectionEndIndex(), 5);
    EXPECT_EQ(f.selectedText(), "error");
}

TEST(TextFieldTyping, TypedTextReplacesTheSelection) {
    auto f = inputField("Level 1");
    ChangeCounter changes(*f);
    // 200 is clamped to the 7 characters of "Level 1", so the first input replaces them all and
    // leaves the caret at 3. The second input has no selection left to replace and is inserted at
    // 3, which ends at 3 + 8 = 11. Each input sends its own change.
    f->setSelection(0, 200);
    f->focusTextInput("Мой");
    f->focusTextInput(" уровень");
    EXPECT_EQ(f->text(), "Мой уровень");
    EXPECT_EQ(f->caretIndex(), 11);
    EXPECT_EQ(changes.count, 2);
}

TEST(TextFieldTyping, OnlyInputFieldsTakeText) {
    TextField f;
    f.setText("fixed");
    ChangeCounter changes(f);
    // Focus is given by hand, so the edits below are refused because of the field's type and not
    // for lack of focus.
    f.focusChanged(true);
    f.focusTextInput("x");
    f.focusKeyDown(key(8));
    EXPECT_EQ(f.text(), "fixed");
    EXPECT_EQ(changes.count, 0);

    EXPECT_TRUE(f.takesFocus());  // selectable dynamic text takes focus to be copied
    f.setSelectable(false);
    EXPECT_FALSE(f.takesFocus());
    // For a static field being selectable is not enough to take focus, and for an input field
    // below it is not needed. Only the dynamic type depends on that flag.
    f.setType(TextFieldType::Static);
    f.setSelectable(true);
    EXPECT_FALSE(f.takesFocus());
    f.setType(TextFieldType::Input);
    f.setSelectable(false);
    EXPECT_TRUE(f.takesFocus());
}

TEST(TextFieldTyping, ControlCharactersRestrictAndMaxCharsFilterInput) {
    auto f = inputField("");
    // The literal is split because a hex escape takes every hex digit that follows: "\x01b" would
    // be the single character 0x1B, and "\x7Fc" would not be two characters either.
    f->focusTextInput(std::string("a\x01") + "b\x7F" + "c");
    EXPECT_EQ(f->text(), "abc");

    // The restriction filters only what is typed from now on, so the "abc" already there stays.
    // The hyphen in the pattern marks a range and is not itself allowed, so "1a2-3" leaves 123.
    f->setRestrict("0-9");
    f->focusTextInput("1a2-3");
    EXPECT_EQ(f->text(), "abc123");

    // A leading ^ turns the set around: everything but digits passes, so only the 9 is dropped.
    f->setRestrict("^0-9");
    f->focusTextInput("x9y");
    EXPECT_EQ(f->text(), "abc123xy");

    f->setRestrict(std::nullopt);
    // The text holds 8 characters at this point, so a limit of 10 leaves room for two and "12345"
    // is cut to "12" instead of being refused whole.
    f->setMaxChars(10);
    ChangeCounter changes(*f);
    f->focusTextInput("12345");
    EXPECT_EQ(f->text(), "abc123xy12");
    f->focusTextInput("z");  // full: nothing happens, no change
    EXPECT_EQ(f->text(), "abc123xy12");
    EXPECT_EQ(changes.count, 1);
    // Replacing a selection frees room.
    f->setSelection(0, 3);
    // The field is full at 10, but the three selected characters are taken out first. That gives
    // room for three of the four typed, and the D is dropped.
    f->focusTextInput("ABCD");
    EXPECT_EQ(f->text(), "ABC123xy12");

    // Code is not limited.
    f->setText("a text longer than ten characters");
    EXPECT_EQ(f->length(), 33);
}

TEST(TextFieldKeys, CaretMovesAndShiftExtends) {
    auto f = inputField("rat cheese");
    // The helper's field starts with the caret at the end, index 10, so the first Left gives 9.
    f->focusKeyDown(key(37));  // Left
    EXPECT_EQ(f->caretIndex(), 9);
    f->focusKeyDown(key(36));  // Home
    EXPECT_EQ(f->caretIndex(), 0);
    f->focusKeyDown(key(37));  // stays at the start
    EXPECT_EQ(f->caretIndex(), 0);
    f->focusKeyDown(key(39, false, true));  // Shift+Right x3
    f->focusKeyDown(key(39, false, true));
    f->focusKeyDown(key(39, false, true));
    EXPECT_EQ(f->selectedText(), "rat");
    // A plain arrow with a selection only drops it and moves no further: the caret lands on 3, the
    // end of "rat", and not on 4.
    f->focusKeyDown(key(39));  // Right collapses to the selection's end
    EXPECT_EQ(f->caretIndex(), 3);
    EXPECT_EQ(f->selectionBeginIndex(), 3);
    f->focusKeyDown(key(35, false, true));  // Shift+End
    EXPECT_EQ(f->selectedText(), " cheese");
    f->focusKeyDown(key(37));  // Left collapses to the selection's start
    EXPECT_EQ(f->caretIndex(), 3);
    // From 3, the blank before "cheese", the next word starts at 4. Ctrl+Left then goes back to
    // the start of the previous word, which is 0.
    f->focusKeyDown(key(39, true));  // Ctrl+Right: next word
    EXPECT_EQ(f->caretIndex(), 4);
    f->focusKeyDown(key(37, true));  // Ctrl+Left
    EXPECT_EQ(f->caretIndex(), 0);
}

TEST(TextFieldKeys, UpAndDownMoveBetweenLines) {
    // The three lines start at 0, 7 and 14, each break counting as one character. Column 2 is
    // therefore index 2, 9 and 16, and the text ends at 20.
    auto f = inputField("abcdef\nabcdef\nabcdef", true);
    f->setSelection(2, 2);
    f->focusKeyDown(key(40));  // Down keeps the column
    EXPECT_EQ(f->caretIndex(), 9);
    f->focusKeyDown(key(40));
    EXPECT_EQ(f->caretIndex(), 16);
    f->focusKeyDown(key(40));  // past the last line: the end
    EXPECT_EQ(f->caretIndex(), f->length());
    f->setSelection(9, 9);
    // The anchor stays at 9 while the caret goes up to 2, so the selection spans the break at
    // index 6.
    f->focusKeyDown(key(38, false, true));  // Shift+Up
    EXPECT_EQ(f->selectedText(), "cdef\nab");
    // Up starts from the caret at 2, which is on the first line, and not from the selection's end
    // at 9, which would have led to 2.
    f->focusKeyDown(key(38));  // above the first line: the start
    EXPECT_EQ(f->caretIndex(), 0);
    // Index 10 is inside the second line, which runs from 7 to 13. End stops in front of the break
    // at 13, not behind it.
    f->setSelection(10, 10);
    f->focusKeyDown(key(36));  // Home and End of a line
    EXPECT_EQ(f->caretIndex(), 7);
    f->focusKeyDown(key(35));
    EXPECT_EQ(f->caretIndex(), 13);
}

TEST(TextFieldKeys, DeletingKeysAndEnter) {
    auto f = inputField("сыр!", true);
    ChangeCounter changes(*f);
    f->focusKeyDown(key(8));  // Backspace
    EXPECT_EQ(f->text(), "сыр");
    f->focusKeyDown(key(36));
    f->focusKeyDown(key(46));  // Delete
    EXPECT_EQ(f->text(), "ыр");
    f->focusKeyDown(key(8));  // nothing before the caret: no change
    // Two edits so far: Home moved the caret without a change, and the Backspace at index 0 had
    // nothing to remove.
    EXPECT_EQ(changes.count, 2);
    f->focusKeyDown(key(13));  // Enter in a multiline field
    EXPECT_EQ(f->text(), "\nыр");
    EXPECT_EQ(f->numLines(), 2);
    // The break counts as a character, so 0 to 3 covers the whole "\nыр". Deleting it is one
    // change however many characters go, which with Enter makes four.
    f->setSelection(0, 3);
    f->focusKeyDown(key(46));
    EXPECT_EQ(f->text(), "");
    EXPECT_EQ(changes.count, 4);

    auto single = inputField("one");
    single->focusKeyDown(key(13));
    EXPECT_EQ(single->text(), "one");
    single->focusTextInput("\ntwo");  // a pasted or typed break becomes a blank
    EXPECT_EQ(single->text(), "one two");
}

TEST(TextFieldClipboard, CopyPasteAndCutRoundTrip) {
    auto source = inputField("<xml><jopa nameLevel=\"Сыр\"/></xml>");
    source->focusKeyDown(key(65, true));  // Ctrl+A
    EXPECT_EQ(source->selectionBeginIndex(), 0);
    EXPECT_EQ(source->selectionEndIndex(), source->length());
    source->focusKeyDown(key(67, true));  // Ctrl+C

    auto target = inputField("Paste the data of level into this window");
    ChangeCounter changes(*target);
    target->setSelection(0, 20000);
    target->focusKeyDown(key(86, true));  // Ctrl+V
    EXPECT_EQ(target->text(), source->text());
    EXPECT_EQ(changes.count, 1);

    target->setSelection(0, 5);
    target->focusKeyDown(key(88, true));  // Ctrl+X
    EXPECT_EQ(target->text(), "<jopa nameLevel=\"Сыр\"/></xml>");
    EXPECT_EQ(changes.count, 2);
    // An empty selection at the end makes the paste an insertion. What arrives is the "<xml>" just
    // cut, which shows that cutting also filled the clipboard.
    target->setSelection(target->length(), target->length());
    target->focusKeyDown(key(86, true));
    EXPECT_EQ(target->text(), "<jopa nameLevel=\"Сыр\"/></xml><xml>");

    // A selectable dynamic field copies but neither cuts nor pastes.
    TextField link;
    link.setText("http://x.test/l");
    link.setSelection(0, 10000);
    link.focusKeyDown(key(88, true));
    EXPECT_EQ(link.text(), "http://x.test/l");
    link.focusKeyDown(key(67, true));
    // Pasting over everything in the other field reads the clipboard back, which proves that the
    // dynamic field's copy got there.
    target->setSelection(0, 200000);
    target->focusKeyDown(key(86, true));
    EXPECT_EQ(target->text(), "http://x.test/l");
    link.focusKeyDown(key(86, true));
    EXPECT_EQ(link.text(), "http://x.test/l");
}

TEST(TextFieldChange, OnlyUserEditsSendChange) {
    auto f = inputField("");
    ChangeCounter changes(*f);
    f->setText("code");
    f->appendText(" more");
    f->setHtmlText("<b>html</b>");
    f->replaceSelectedText("x");
    f->setSelection(0, 2);
    TextFormat bold;
    bold.bold = true;
    f->setTextFormat(bold);
    f->focusKeyDown(key(37));  // moving the caret is no edit
    f->focusKeyDown(key(67, true));
    EXPECT_EQ(changes.count, 0);
    // One real edit at the end shows that the counter was listening all along, so the zero above
    // means something.
    f->focusTextInput("y");
    EXPECT_EQ(changes.count, 1);
}

TEST(TextFieldChange, ListenerMayDropTheFieldDuringChange) {
    // The field owns the listener, the listener owns the holder and the holder owns the field.
    // Resetting the holder inside the listener breaks that ring and drops the last outside
    // reference while the field is still sending the event.
    auto holder = std::make_shared<std::shared_ptr<TextField>>(inputField(""));
    (*holder)->addEventListener(Event::CHANGE, [holder](Event&) { holder->reset(); });
    std::weak_ptr<TextField> weak = *holder;
    // The call goes through a raw pointer because the holder is emptied during it. The pointer
    // must not be used afterwards.
    auto raw = holder->get();
    raw->focusTextInput("a");
    EXPECT_TRUE(weak.expired());
}

TEST(TextFieldPointer, PressAndDragSelect) {
    auto f = inputField("select these words");
    f->focusPointerDown(1, 8, false);
    EXPECT_EQ(f->caretIndex(), 0);
    f->focusPointerDrag(f->textWidth() + 50, 8);  // past the end of the line
    EXPECT_EQ(f->selectionBeginIndex(), 0);
    EXPECT_EQ(f->selectionEndIndex(), f->length());
    // A press without Shift drops the old selection and sets a new anchor. The index is only
    // checked as a range, since glyph widths decide which character lies halfway.
    f->focusPointerDown(f->textWidth() / 2, 8, false);
    int middle = f->caretIndex();
    EXPECT_GT(middle, 5);
    EXPECT_LT(middle, 13);
    f->focusPointerDown(1, 8, true);  // Shift+press extends from the anchor
    EXPECT_EQ(f->selectionBeginIndex(), 0);
    EXPECT_EQ(f->selectionEndIndex(), middle);
}

TEST(TextFieldLink, ClickOnLinkedTextSendsItsTarget) {
    auto f = std::make_shared<TextField>();
    f->setBoxSize(400, 40);
    f->setHtmlText("play <a href=\"http://x.test/l?id=5\">this level</a> or <a href=\"event:menu\">menu</a>");
    std::vector<std::string> links;
    f->addEventListener(TextEvent::LINK, [&](Event& e) { links.push_back(static_cast<TextEvent&>(e).text); });

    // Half the text height below the 2 pixel margin at the top, so the point is on the line
    // whatever the font measures.
    const double y = 2 + f->textHeight() / 2;
    click(*f, 2 + 5, y);  // on "play"
    EXPECT_TRUE(links.empty());
    // Find an x over "this level" by asking the field, as a user would aim.
    double onLink = -1, onEvent = -1;
    for (double x = 2; x < f->textWidth(); x += 1) {
        // The plain text is "play this level or menu": "this level" covers 5 to 14 and "menu" 19
        // to 22, so 7 and 21 lie well inside each link. The first matching x is kept, and -1 means
        // none was found.
        int i = f->getCharIndexAtPoint(x, y);
        if (i == 7 && onLink < 0) onLink = x;
        if (i == 21 && onEvent < 0) onEvent = x;
    }
    ASSERT_GT(onLink, 0);
    ASSERT_GT(onEvent, 0);
    click(*f, onLink, y);
    click(*f, onEvent, y);
    click(*f, f->textWidth() + 20, y);  // past the text
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0], "http://x.test/l?id=5");
    // For an "event:" link the listener gets only the part after the prefix, while an ordinary
    // address arrives whole.
    EXPECT_EQ(links[1], "menu");

    // A press that selected text by dragging opens nothing on its click.
    f->focusPointerDown(onLink, y, false);
    f->focusPointerDrag(onLink + 20, y);
    click(*f, onLink + 20, y);
    EXPECT_EQ(links.size(), 2u);
}

TEST(TextFieldLink, ClickUsesTheFieldsPlaceInTheTree) {
    auto parent = std::make_shared<Sprite>();
    auto f = std::make_shared<TextField>();
    parent->addChild(f);
    f->setX(100);
    f->setY(50);
    f->setScaleX(2);
    f->setScaleY(2);
    f->setHtmlText("<a href=\"http://x.test\">link</a>");
    int links = 0;
    f->addEventListener(TextEvent::LINK, [&](Event&) { ++links; });
    // Seen from the field this point is ((5 - 100) / 2, (10 - 50) / 2) = (-47.5, -20), outside its
    // box.
    click(*f, 5, 10);  // the local point, not the field: nothing
    EXPECT_EQ(links, 0);
    // The local point (5, 8) goes through scale 2 and then the offset, which gives (110, 66).
    click(*f, 100 + 2 * 5, 50 + 2 * 8);
    EXPECT_EQ(links, 1);
}

TEST(TextFieldLook, VersionChangesWithLookAndCaretBlink) {
    // In manual mode time moves only through advance(), so the blink does not depend on how fast
    // the test runs.
    Clock::setMode(Clock::Mode::Manual);
    Clock::reset();
    auto f = inputField("abc");
    std::uint64_t v1 = f->contentVersion();
    EXPECT_EQ(f->contentVersion(), v1);
    Clock::advance(600);  // the caret blinks off
    std::uint64_t v2 = f->contentVersion();
    EXPECT_NE(v2, v1);
    Clock::advance(600);
    EXPECT_NE(f->contentVersion(), v2);
    // A new baseline is taken after the blinking, so the difference below comes from the border
    // alone.
    std::uint64_t before = f->contentVersion();
    f->setBorder(true);
    EXPECT_NE(f->contentVersion(), before);
    std::uint64_t r = f->renderVersion();
    f->setText("abcd");
    EXPECT_NE(f->renderVersion(), r);
    // The same text again (a counter refreshed every frame) changes nothing.
    std::uint64_t same = f->contentVersion();
    r = f->renderVersion();
    f->setText("abcd");
    EXPECT_EQ(f->contentVersion(), same);
    EXPECT_EQ(f->renderVersion(), r);

    // Without focus nothing blinks.
    f->focusChanged(false);
    // Read after the focus is gone, so a change caused by losing it is not mistaken for a blink.
    std::uint64_t idle = f->contentVersion();
    Clock::advance(600);
    EXPECT_EQ(f->contentVersion(), idle);
}

}  // namespace
}  // namespace rt
