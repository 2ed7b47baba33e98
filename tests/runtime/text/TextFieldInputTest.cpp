// Text fields driven through the input router, as the frame loop drives them.
#include <gtest/gtest.h>

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/TextEvent.h"
#include "runtime/input/InputRouter.h"
#include "runtime/text/TextFieldTestUtil.h"

namespace rt {
namespace {

class TextFieldInput : public ::testing::Test {
protected:
    void SetUp() override {
        stage = std::make_shared<Stage>();
        router = std::make_unique<InputRouter>(*stage);
        field = std::make_shared<TextField>();
        field->setType(TextFieldType::Input);
        field->setBoxSize(200, 24);
        field->setX(100);
        field->setY(50);
        stage->addChild(field);
    }
    void TearDown() override {
        router.reset();
        stage.reset();
    }
    void clickAt(double x, double y) {
        router->pointerDown(x, y);
        router->pointerUp(x, y);
    }
    void chord(std::uint32_t modifier, std::uint32_t code) {
        router->keyDown(modifier);
        router->keyDown(code);
        router->keyUp(code);
        router->keyUp(modifier);
    }

    std::shared_ptr<Stage> stage;
    std::unique_ptr<InputRouter> router;
    std::shared_ptr<TextField> field;
};

TEST_F(TextFieldInput, PressFocusesThenTypingAndKeysEdit) {
    testing::ChangeCounter changes(*field);
    router->textInput("lost");  // nothing has the focus yet
    EXPECT_EQ(field->text(), "");

    clickAt(110, 60);
    EXPECT_EQ(stage->focus(), field.get());
    EXPECT_TRUE(field->hasFocus());
    router->textInput("Крыса");
    router->textInput(" 1");
    router->keyDown(8);  // Backspace
    router->keyUp(8);
    EXPECT_EQ(field->text(), "Крыса ");
    EXPECT_EQ(changes.count, 3);

    chord(17, 65);  // Ctrl+A
    EXPECT_EQ(field->selectedText(), "Крыса ");
    chord(17, 67);  // Ctrl+C
    router->keyDown(39);  // Right: to the end
    chord(17, 86);  // Ctrl+V
    EXPECT_EQ(field->text(), "Крыса Крыса ");

    // A press elsewhere takes the focus back to the stage; typing then goes nowhere.
    clickAt(10, 400);
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_FALSE(field->hasFocus());
    router->textInput("x");
    EXPECT_EQ(field->text(), "Крыса Крыса ");
}

TEST_F(TextFieldInput, DragSelectsAndAShiftPressExtends) {
    field->setText("drag across these words");
    router->pointerDown(101, 60);
    router->pointerMove(100 + field->textWidth() + 30, 60);
    router->pointerUp(100 + field->textWidth() + 30, 60);
    EXPECT_EQ(field->selectionBeginIndex(), 0);
    EXPECT_EQ(field->selectionEndIndex(), field->length());

    clickAt(101, 60);
    EXPECT_EQ(field->caretIndex(), 0);
    router->keyDown(16);  // Shift held
    clickAt(100 + field->textWidth() + 30, 60);
    router->keyUp(16);
    EXPECT_EQ(field->selectedText(), "drag across these words");
}

TEST_F(TextFieldInput, LinkClickReachesTheListenerOnce) {
    // The share dialog's pattern: a selectable dynamic field with one link, heard until first used.
    field->setType(TextFieldType::Dynamic);
    field->setHtmlText("<a href=\"http://x.test/l?id=9\">http://x.test/l?id=9</a>");
    std::vector<std::string> opened;
    TextField* raw = field.get();
    EventDispatcher::ListenerId id = 0;
    id = field->addEventListener(TextEvent::LINK, [&](Event& e) {
        opened.push_back(static_cast<TextEvent&>(e).text);
        raw->removeEventListener(TextEvent::LINK, id);
    });
    clickAt(110, 60);
    clickAt(110, 60);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "http://x.test/l?id=9");
    EXPECT_EQ(stage->focus(), field.get());  // selectable, so it took the focus
}

}  // namespace
}  // namespace rt
