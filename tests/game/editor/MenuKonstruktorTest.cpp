// The editor's bar: ten buttons, each a command with the click sound; the link buttons only when
// their addresses are configured.
#include "EditorScreenFixture.h"

#include "runtime/core/Trace.h"
#include "runtime/display/SimpleButton.h"
#include "src/EditorLevels/ClassMenuKonstruktor.h"

namespace {

// Presses the bar's buttons and checks what each press causes: the commands sent through
// START_EVENT, the click sounds found in the trace, and the addresses opened. A test first sets
// the addresses it needs and then calls make(), which builds the bar, puts it on the stage and
// starts recording commands.
class Bar : public EditorScreenFixture {
protected:
    void SetUp() override {
        EditorScreenFixture::SetUp();
        startProgram();
    }
    void TearDown() override {
        // A test may have destroyed and released the bar itself, so it can be null here.
        if (bar) bar->destroy();
        bar.reset();
        EditorScreenFixture::TearDown();
    }
    void make() {
        bar = std::make_shared<ClassMenuKonstruktor>();
        bar->build();
        runtime().stage().addChild(bar);
        // The command is read from curEvent while the event is being handled, so a press that
        // sends two commands leaves both, in order.
        bar->addEventListener(ClassMenu::START_EVENT, [this](rt::Event&) { commands.push_back(bar->curEvent); });
    }
    // The click sounds heard while pressing the button.
    int press(const std::string& button) {
        // Capturing starts just before the click, so sounds from earlier presses are not counted.
        rt::TraceCapture traces;
        clickOn(bar->movieMenu, button);
        int clicks = 0;
        for (const std::string& l : traces.lines()) clicks += l == "ButtonsCkick";
        return clicks;
    }
    std::shared_ptr<ClassMenuKonstruktor> bar;
    std::vector<std::string> commands;
};

}  // namespace

TEST_F(Bar, EachButtonSendsItsCommandWithTheClickSound) {
    // Without their addresses the share and tutorial buttons are disabled, and the loop below
    // would hear nothing from them.
    rt::Settings::set(rt::Settings::LEVEL_LINK_HOST, "http://127.0.0.1:9");
    rt::Settings::set(rt::Settings::TUTORIAL_PAGE, "https://studio.example/editor-tutorial");
    make();
    struct Case {
        const char* button;
        std::vector<std::string> commands;
    };
    for (const Case& c : {Case{"button_test", {"test"}}, Case{"button_selector", {"selector"}},
                          Case{"button_save", {"save", "send"}}, Case{"button_share", {"share"}},
                          Case{"button_load", {"load"}}, Case{"button_clear", {"clear"}}, Case{"button_undo", {"undo"}},
                          Case{"button_tutorial", {"TUTORIAL"}}, Case{"button_import", {"IMPORT"}}}) {
        commands.clear();
        // Each command brings its own click sound, so button_save, which sends "save" and then
        // "send", must sound twice in one press.
        EXPECT_EQ(press(c.button), int(c.commands.size())) << c.button;
        EXPECT_EQ(commands, c.commands) << c.button;
    }
    // The tutorial button too only sends its command; the bar opens no page for it.
    EXPECT_TRUE(opened_.empty());
}

TEST_F(Bar, TheMenuButtonOpensTheSponsorsPageAndSendsNothing) {
    rt::Settings::set(rt::Settings::SPONSOR_HOST, "https://sponsor.example");
    make();
    EXPECT_EQ(press("button_menu"), 1);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(opened_, std::vector<std::string>{"https://sponsor.example"});
}

TEST_F(Bar, UnconfiguredLinkButtonsAreShownDisabledAndDoNothing) {
    make();
    for (const char* name : {"button_share", "button_tutorial", "button_menu"}) {
        auto b = std::dynamic_pointer_cast<rt::SimpleButton>(find(bar->movieMenu, name));
        ASSERT_TRUE(b) << name;
        EXPECT_FALSE(b->enabled()) << name;
        EXPECT_LT(b->alpha(), 1) << name;
        // The disabled buttons stay on the bar, and a press on them gives neither a sound nor a
        // command.
        EXPECT_EQ(press(name), 0) << name;
    }
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(opened_.empty());
    // A button that needs no address serves as the contrast: enabled and fully opaque.
    auto test = std::dynamic_pointer_cast<rt::SimpleButton>(find(bar->movieMenu, "button_test"));
    EXPECT_TRUE(test->enabled());
    EXPECT_EQ(test->alpha(), 1);
}

TEST_F(Bar, TextsAndTearDown) {
    make();
    bar->setLevelName("level: Level 0");
    bar->setNickName("created by Player");
    EXPECT_EQ(bar->nameLevel->text(), "Lvl:  level: Level 0");
    EXPECT_EQ(bar->nickLevel->text(), "created by Player");
    // The button is held before destroy(), because movieMenu is empty afterwards and the button
    // could no longer be looked up to check its listener.
    auto save = find(bar->movieMenu, "button_save");
    bar->destroy();
    EXPECT_FALSE(save->hasEventListener(rt::MouseEvent::CLICK));
    EXPECT_FALSE(bar->movieMenu);
    // Leaves nothing for TearDown to destroy a second time.
    bar.reset();
}
