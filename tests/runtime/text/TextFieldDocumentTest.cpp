// The editor's document windows through the real frame loop: a whole level document in a
// multi-line field, selected from code and kept visible without focus, copied and pasted with the
// system clipboard, scrolled, and the keyboard focus moved between the field, the stage and a
// canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/app/Runtime.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/services/Clipboard.h"
#include "runtime/RuntimeDriver.h"

namespace rt {
namespace {

// A level document of about 40 KB, printed two blanks a level as the editor prints it.
std::string levelDocument() {
    std::string doc = "<xml>\n  <jopa nameLevel=\"Сырный подвал\" nickLevel=\"Player\" fon=\"3\">\n    <bodies>\n";
    for (int i = 0; i < 450; ++i)
        doc += "      <body name=\"t_doska_" + std::to_string(i % 7) + "\" x=\"" + std::to_string(20 + i) + "\" y=\"" +
               std::to_string(300 - i % 50) + "\" width=\"64\" height=\"12\" density=\"1\"/>\n";
    doc += "    </bodies>\n    <setting>\n      <core list=\"sssbg\" num=\"1\"/>\n    </setting>\n  </jopa>\n</xml>";
    return doc;
}

class DocumentWindow : public ::testing::Test, protected rttest::RuntimeDriver {
protected:
    DocumentWindow() : rttest::RuntimeDriver(runtime) {}

    void SetUp() override {
        // The window's field: 438 by 262 at size 11, as the interface art places `textCode`.
        field = std::make_shared<TextField>();
        field->setType(TextFieldType::Input);
        field->setMultiline(true);
        field->setWordWrap(true);
        TextFormat f;
        f.size = 11;
        field->setDefaultTextFormat(f);
        field->setBoxSize(438, 262);
        field->setX(126);
        field->setY(100);
        runtime.stage().addChild(field);
        canvas = std::make_shared<Sprite>();
        canvas->graphics().beginFill(0x808080);
        canvas->graphics().drawRect(0, 0, 100, 60);
        canvas->graphics().endFill();
        runtime.stage().addChildAt(canvas, 0);
    }
    Runtime runtime;
    std::shared_ptr<TextField> field;
    std::shared_ptr<Sprite> canvas;
};

TEST_F(DocumentWindow, WholeDocumentSelectedFromCodeIsCopiedToTheSystemClipboard) {
    const std::string doc = levelDocument();
    ASSERT_GT(doc.size(), 35000u);
    field->setText(doc);
    EXPECT_GT(field->numLines(), 400);
    field->setSelection(0, 200000);  // the editor's "everything"
    EXPECT_EQ(field->selectionBeginIndex(), 0);
    EXPECT_EQ(field->selectionEndIndex(), field->length());
    field->setAlwaysShowSelection(true);
    runtime.stage().setFocus(field.get());
    EXPECT_TRUE(field->hasFocus());
    Clipboard::setText("");
    chord(17, 67);  // Ctrl+C, the system's copy command
    EXPECT_EQ(Clipboard::text(), doc);

    // The focus goes back to the stage: the selection stays, drawn grey (the highlight colour
    // of an unfocused field) behind the first line.
    runtime.stage().setFocus(nullptr);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(field->selectionEndIndex(), field->length());
    auto shot = runtime.renderToBitmap();
    int grey = 0;
    for (int x = 130; x < 200; ++x)
        for (int y = 103; y < 114; ++y)
            if (shot->getPixel(x, y) == 0xC8C8C8) ++grey;
    EXPECT_GT(grey, 100);
}

TEST_F(DocumentWindow, PastedDocumentReplacesThePromptAndCutTakesAPartOut) {
    field->setText("Paste the data of level into this window");
    int changes = 0;
    field->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });
    field->setSelection(0, 20000);
    field->setAlwaysShowSelection(true);
    runtime.stage().setFocus(field.get());
    const std::string doc = levelDocument();
    Clipboard::setText(doc);
    chord(17, 86);  // Ctrl+V
    EXPECT_EQ(field->text(), doc);  // line breaks kept: the field is multi-line
    EXPECT_EQ(changes, 1);
    // The caret at the end of the pasted text is scrolled into view.
    EXPECT_EQ(field->scrollV(), field->maxScrollV());
    EXPECT_EQ(field->bottomScrollV(), field->numLines());

    field->setSelection(0, 6);
    chord(17, 88);  // Ctrl+X
    EXPECT_EQ(Clipboard::text(), "<xml>\n");
    EXPECT_EQ(field->text(), doc.substr(6));
    chord(17, 65);  // Ctrl+A
    type("<xml/>");
    EXPECT_EQ(field->text(), "<xml/>");
    EXPECT_EQ(changes, 3);
}

TEST_F(DocumentWindow, LongDocumentScrollsByWheelAndKeys) {
    field->setText(levelDocument());
    wheel({300, 200}, -3);  // one notch towards the user
    EXPECT_EQ(field->scrollV(), 4);
    wheel({300, 200}, 30);
    EXPECT_EQ(field->scrollV(), 1);
    click({300, 110});
    EXPECT_EQ(runtime.stage().focus(), field.get());
    key(34);  // Page Down: the caret a page lower, and in view
    int line = field->getLineIndexOfChar(field->caretIndex()) + 1;
    EXPECT_GT(line, 10);
    EXPECT_GE(line, field->scrollV());
    EXPECT_LE(line, field->bottomScrollV());
    chord(17, 35);  // Ctrl+End
    EXPECT_EQ(field->caretIndex(), field->length());
    EXPECT_EQ(field->scrollV(), field->maxScrollV());
}

TEST_F(DocumentWindow, FocusMovesBetweenFieldStageAndCanvasAndTellsBoth) {
    std::vector<std::string> log;
    auto note = [&](const char* who) {
        return [&log, who](Event& e) {
            auto& f = static_cast<FocusEvent&>(e);
            log.push_back(std::string(who) + " " + e.type() + (f.relatedObject ? " (other)" : " (stage)"));
        };
    };
    field->addEventListener(FocusEvent::FOCUS_IN, note("field"));
    field->addEventListener(FocusEvent::FOCUS_OUT, note("field"));
    canvas->addEventListener(FocusEvent::FOCUS_IN, note("canvas"));
    canvas->addEventListener(FocusEvent::FOCUS_OUT, note("canvas"));
    std::vector<std::uint32_t> canvasKeys;
    canvas->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) { canvasKeys.push_back(static_cast<KeyboardEvent&>(e).keyCode); });
    field->setText("abc");
    field->setSelection(0, 3);
    field->setAlwaysShowSelection(true);

    runtime.stage().setFocus(field.get());
    runtime.stage().setFocus(canvas.get());  // the OK button's "focus to the canvas"
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(runtime.stage().focus(), canvas.get());
    runtime.queueKeyDown(73);  // I
    runtime.queueText("i");
    runtime.step();
    EXPECT_EQ(canvasKeys, std::vector<std::uint32_t>{73});
    EXPECT_EQ(field->text(), "abc");  // the typing went to no field
    EXPECT_EQ(field->selectedText(), "abc");
    runtime.stage().setFocus(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"field focusIn (stage)", "field focusOut (other)", "canvas focusIn (other)",
                                             "canvas focusOut (stage)"}));

    // A focused field that leaves the screen gives the focus back to the stage.
    runtime.stage().setFocus(field.get());
    runtime.stage().removeChild(field.get());
    EXPECT_EQ(runtime.stage().focus(), nullptr);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(log.back(), "field focusOut (stage)");
}

}  // namespace
}  // namespace rt
