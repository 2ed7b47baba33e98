// The editor screen reached from the main menu and driven with the pointer and the keys: its start,
// the change report, undo, save and load from the bar, clear, the document and import windows, test
// play and the exits.
#include <chrono>
#include <thread>

#include "EditorScreenFixture.h"
#include "LinkServer.h"

#include "runtime/controls/ComboBox.h"
#include "runtime/controls/List.h"
#include "src/EditorLevels/ClassChareLevel.h"
#include "src/EditorLevels/ClassDoLevel.h"
#include "src/EditorLevels/ClassMessage.h"
#include "src/EditorLevels/ClassKonstructor.h"
#include "src/EditorLevels/ClassLevel.h"
#include "src/EditorLevels/ClassSend.h"
#include "src/EditorLevels/ClassShareObgects.h"
#include "src/MenuGame/ClassButtonSound.h"
#include "src/StructureGame/InterfaceGame/ClassInterfaceGame.h"
#include "src/StructureGame/InterfaceGame/ClassMenuGame.h"
#include "src/MenuGame/ClassSelector.h"

namespace {

constexpr std::uint32_t kRight = 39, kLeft = 37;

// Helpers for a test with the editor open: openOn starts it on a given document, select, nudge and
// bandOverTheBoxes act through queued input, and the readers fetch the result. canvas() and
// bodies() go through editor() again at each call and check nothing for null, so call them while
// an editor is up and don't keep the reference over an undo, a load or an exit.
class Editor : public EditorScreenFixture {
protected:
    // The editor opened on a working level (slot 0) of these bodies, at x 140, 180, 220... y 300.
    void openOn(const rt::XmlDocument& doc) {
        // The hook runs after the program has started and before the editor's button is clicked,
        // so the document is already in slot 0 when the editor comes up and looks for its working
        // level.
        openEditor([&] { ClassSetDataGame::saveXMLLevelToShara(doc, 0); });
    }
    ClassLevel& canvas() { return *editor()->objectLevel; }
    // Returned by value: the list is a snapshot, and later frames can change the body layer
    // without touching it.
    std::vector<std::shared_ptr<rt::DisplayObject>> bodies() { return canvas().bodyLayer()->children(); }
    // Where a body's origin is on the screen.
    rt::Point onScreen(const rt::DisplayObject& b) { return b.parent()->localToGlobal({b.x(), b.y()}); }
    // A click on the first body: it becomes the current item.
    void select(int i = 0) {
        // at() throws on an index past the last body instead of clicking somewhere by chance. On a
        // freshly opened level this click also makes the first change report, so one snapshot is
        // on the undo stack before any nudge.
        rt::Point p = onScreen(*bodies().at(std::size_t(i)));
        clickAt(p.x, p.y);
    }
    // One arrow step and its release: the move is reported on the frame after.
    void nudge(std::uint32_t arrow = kRight) {
        // The arrow is down for exactly one frame, which moves the body by 1. Holding it longer
        // would break the tests that count one unit and one snapshot per nudge.
        runtime().queueKeyDown(arrow);
        steps(1);
        runtime().queueKeyUp(arrow);
        steps(2);
    }
    // A click on the canvas where no body and no panel is.
    void clickEmpty() { clickAt(600, 120); }
    // A rubber band from the right, below the panel, over the boxes at (140, 300) and (180, 300).
    void bandOverTheBoxes() {
        runtime().queuePointerMove(400, 330);
        runtime().queuePointerDown(400, 330);
        steps(1);
        for (int i = 1; i <= 4; ++i) {
            // Four moves of (-70, -9.5) lead from (400, 330) to (120, 292), the release point. The
            // band then spans x 120 to 400 and y 292 to 330, with the origins (140, 300) and (180,
            // 300) inside.
            runtime().queuePointerMove(400 - 70 * i, 330 - 9.5 * i);
            steps(1);
        }
        runtime().queuePointerUp(120, 292);
        steps(1);
    }
    double firstX() { return bodies().at(0)->x(); }
    static double xIn(const rt::XmlDocument& doc) {
        // Reads the first body of the first level in the document, the counterpart of firstX() on
        // the canvas.
        return LevelValue::number(doc.root().firstChild("jopa").firstChild("bodies").firstChild("body").attribute("x"));
    }
    // The stack is static, not part of one editor object, so this count still makes sense after
    // the editor has been left and opened again.
    static std::size_t undoSize() { return ClassEditor::arrUndo.size(); }
    static std::optional<rt::XmlDocument> slot0() { return ClassSetDataGame::getXMLLevelFromShara(0); }
};

}  // namespace

TEST_F(Editor, StartsFromTheEmptyTemplateWhenSlotZeroIsEmpty) {
    openEditor();
    EXPECT_EQ(editor()->objectMenu->nameLevel->text(), "Lvl:  level: Level 0");
    EXPECT_EQ(editor()->objectMenu->nickLevel->text(), "created by Player");
    EXPECT_EQ(ClassEditor::rezhim, ClassEditor::CREATE);
    EXPECT_TRUE(bodies().empty());
    EXPECT_TRUE(ClassEditor::arrUndo.empty());
    // The display order: canvas, bar, the hidden sound pair, panel, the empty send form.
    auto& kids = editor()->children();
    // An assertion and not an expectation: the indexing below would run past the end of a shorter
    // list.
    ASSERT_GE(kids.size(), 5u);
    EXPECT_EQ(kids[0], editor()->objectLevel);
    EXPECT_EQ(kids[1], editor()->objectMenu);
    EXPECT_EQ(kids[2], std::static_pointer_cast<rt::DisplayObject>(editor()->objectButtonSound));
    EXPECT_FALSE(kids[2]->visible());
    EXPECT_EQ(kids[3], editor()->objectKonstructor);
    EXPECT_EQ(kids[4], std::static_pointer_cast<rt::DisplayObject>(editor()->objectSend));
}

TEST_F(Editor, EveryChangeReportWritesSlotZeroAndTheLastLevelDurably) {
    openOn(level("Mine", "Me", {"t_box", "t_box"}));
    // The 7 is a marker. With it stored first, the 0 found later can come only from the report.
    ClassSetDataGame::saveNumLastLevel(7);
    clickEmpty();  // the press releases (no group) and reports: the first snapshot
    ASSERT_EQ(undoSize(), 1u);
    EXPECT_TRUE(ClassEditor::isPush);
    // This has to come before the reads below: a slot or last level that was set but not flushed
    // is lost here, so what they find was really written to the file.
    readStoreFromDisk();  // what a kill right now would leave
    ASSERT_TRUE(slot0());
    EXPECT_TRUE(slot0()->equals(ClassEditor::arrUndo.back()));
    EXPECT_EQ(ClassSetDataGame::store()->get("lastLevel").toNumber(), std::optional<double>(0));
    EXPECT_EQ(ClassSetDataGame::tekLevel, 0);

    // A report of the same state pushes nothing and leaves isPush, but still writes.
    ClassSetDataGame::saveNumLastLevel(5);
    // With the slot removed and the last level set to 5, a report that skipped its writes as well
    // as its push would show: the slot would stay empty and tekLevel would not return to 0.
    ClassSetDataGame::store()->remove("xmlLevel_0");
    clickEmpty();
    EXPECT_EQ(undoSize(), 1u);
    EXPECT_TRUE(ClassEditor::isPush);
    EXPECT_TRUE(slot0());
    EXPECT_EQ(ClassSetDataGame::tekLevel, 0);
}

TEST_F(Editor, EachUndoStepsBackOneSnapshotAndTheBottomOneReloads) {
    openOn(level("Mine", "Me", {"t_box"}));
    const double x0 = firstX();
    select();
    for (int i = 1; i <= 3; ++i) nudge();
    ASSERT_EQ(firstX(), x0 + 3);
    ASSERT_EQ(undoSize(), 4u);  // the state before the first edit and three nudges
    // The stack holds x0, x0+1, x0+2 and x0+3. The first undo drops x0+3 and loads x0+2, the third
    // reaches x0 with one snapshot left, and the last two load that same snapshot again.
    for (double expected : {x0 + 2, x0 + 1, x0, x0, x0}) {
        pressBar("button_undo");
        ASSERT_TRUE(editor()->objectLevel);
        EXPECT_EQ(firstX(), expected);
        // Slot 0 has to follow each undo too, or leaving the editor now would bring the undone
        // state back.
        EXPECT_EQ(xIn(*slot0()), expected);
    }
    EXPECT_EQ(undoSize(), 1u);  // the bottom snapshot stays
}

TEST_F(Editor, UndoRightAfterTheFirstReportReloadsThatStateAndKeepsIt) {
    openOn(level("Mine", "Me", {"t_box"}));
    pressBar("button_undo");  // empty stack: nothing
    EXPECT_TRUE(ClassEditor::arrUndo.empty());
    select();
    ASSERT_EQ(undoSize(), 1u);
    const double x0 = firstX();
    pressBar("button_undo");
    EXPECT_EQ(firstX(), x0);
    // The single snapshot is loaded but not taken off. isPush goes back to false, unlike after a
    // report, where it is true.
    EXPECT_EQ(undoSize(), 1u);
    EXPECT_FALSE(ClassEditor::isPush);
}

TEST_F(Editor, TheStackKeepsTheLatestHundred) {
    openOn(level("Mine", "Me", {"t_box"}));
    const double x0 = firstX();
    select();
    for (int i = 0; i < 100; ++i) nudge();  // 101 snapshots pushed in all
    ASSERT_EQ(undoSize(), ClassEditor::kUndoLimit);
    // The click in select() pushes x0 and the nudges push x0+1 to x0+100. That is one more than
    // the limit, so the oldest, x0, falls out and x0+1 becomes the bottom.
    EXPECT_EQ(xIn(ClassEditor::arrUndo.front()), x0 + 1);
    // Ninety-nine of these step down from x0+100 to x0+1; the hundredth finds only the bottom
    // snapshot and loads it again.
    for (int i = 0; i < 100; ++i) pressBar("button_undo");
    EXPECT_EQ(firstX(), x0 + 1);  // the state before the first edit is gone
}

TEST_F(Editor, UndoRightAfterASaveRevertsOnlyTheRename) {
    openOn(level("Draft", "Player", {"t_box", "t_box"}));
    select();
    nudge();
    pressBar("button_save");
    // The dialogs' owner is kept in a local because the save table is needed again for the OK
    // click.
    auto dialogs = editor()->objectShare;
    ASSERT_TRUE(dialogs->saveTable);
    EXPECT_EQ(ClassEditor::rezhim, ClassEditor::NEWWINDOWS);
    EXPECT_TRUE(canvas().isStopAll);
    // No field is clicked first, so the dialog itself must have put the focus on the name, and the
    // typed text must replace the old name: the title checked below is "Saved" alone.
    type("Saved");
    clickOn(dialogs->saveTable, "but_ok");
    EXPECT_EQ(ClassEditor::rezhim, ClassEditor::CREATE);
    EXPECT_FALSE(canvas().isStopAll);
    EXPECT_EQ(editor()->objectMenu->nameLevel->text(), "Lvl:  level: Saved");
    EXPECT_EQ(LevelLibrary::names(), std::vector<std::string>{"Saved"});
    const double x = firstX();
    clickEmpty();  // the rename reaches slot 0 and the stack with the next report
    EXPECT_EQ(LevelLibrary::nameOf(*slot0()), "Saved");
    // The stack is now Draft unmoved, Draft moved, Saved moved. Taking off the last changes the
    // name but not the position, so x stays as it was after the nudge.
    pressBar("button_undo");
    EXPECT_EQ(firstX(), x);
    EXPECT_EQ(bodies().size(), 2u);
    EXPECT_EQ(editor()->objectMenu->nameLevel->text(), "Lvl:  level: Draft");
    EXPECT_EQ(editor()->objectMenu->nickLevel->text(), "created by Player");
    // Undo works on the working level and its snapshots; the slot written by the save keeps its
    // new name.
    EXPECT_EQ(LevelLibrary::names(), std::vector<std::string>{"Saved"});
}

TEST_F(Editor, LoadShowsTheChosenLevelAndUndoReturnsToTheOneBefore) {
    openEditor([] {
        ClassSetDataGame::saveXMLLevelToShara(level("Working", "Me", {"t_box"}), 0);
        library({"One", "Two"});
        LevelLibrary::put(2, level("Two", "Me", {"t_box", "t_box", "t_box"}));
    });
    // This report puts "Working" on the stack before the load, so that the undo at the end has a
    // state to return to.
    clickEmpty();
    pressBar("button_load");
    auto dialogs = editor()->objectShare;
    ASSERT_TRUE(dialogs->loadTable);
    // Rows count from 0 and slots from 1, so row 1 is slot 2, the one refilled above with three
    // boxes.
    clickRow(dialogs->dataTable, 1);
    clickOn(dialogs->loadTable, "but_ok");
    ASSERT_TRUE(editor()->objectLevel);
    EXPECT_EQ(bodies().size(), 3u);
    EXPECT_EQ(editor()->objectMenu->nameLevel->text(), "Lvl:  level: Two");
    EXPECT_FALSE(editor()->objectShare->parent());
    EXPECT_EQ(ClassEditor::rezhim, ClassEditor::CREATE);
    pressBar("button_undo");
    EXPECT_EQ(bodies().size(), 1u);
    EXPECT_EQ(editor()->objectMenu->nameLevel->text(), "Lvl:  level: Working");
}

TEST_F(Editor, ClearEmptiesTheLevelKeepsItsSettingsAndCanBeUndone) {
    openOn(level("Mine", "Me", {"t_box", "t_box", "t_box"}));
    // The click serves for its report: the level with three boxes is on the stack before it is
    // cleared.
    select();
    pressBar("button_clear");
    EXPECT_TRUE(bodies().empty());
    // Read right after the button, with no click on the canvas between, so the clear must write
    // slot 0 by itself.
    auto written = slot0();
    auto jopa = written->root().firstChild("jopa");
    EXPECT_EQ(jopa.attribute("nameLevel"), "Mine");
    EXPECT_EQ(jopa.firstChild("setting").firstChild("core").attribute("list"), "s");
    pressBar("button_undo");
    EXPECT_EQ(bodies().size(), 3u);
}

TEST_F(Editor, ABackgroundChangeIsUndoneByOneUndo) {
    openOn(level("Mine", "Me", {"t_box"}));
    clickEmpty();
    auto bg = ScreensFixture::find(editor()->objectKonstructor->movieKonstructor, "bg");
    auto box = std::dynamic_pointer_cast<rt::ComboBox>(bg);
    ASSERT_TRUE(box);
    clickOn(editor()->objectKonstructor->movieKonstructor, "bg");
    ASSERT_TRUE(box->isOpen());
    // The list has a 2 pixel margin and rows 18 high. Row 3, counted from 0, has its middle at 2 +
    // 54 + 9 = 65, and with the first row being fon_1 it is fon_4.
    rt::Point row = box->dropdown()->localToGlobal({30, 2 + 18.0 * 3 + 9});
    clickAt(row.x, row.y);
    ASSERT_EQ(editor()->objectKonstructor->getNameFon(), "fon_4");
    pressBar("button_undo");
    auto fon = ClassDoLevel::layer(*canvas().getMovieLevel(), "contFon");
    // Exactly one child: the undo must take the newer background away, not lay the old one over or
    // under it.
    ASSERT_EQ(fon->numChildren(), 1);
    EXPECT_EQ(fon->getChildAt(0)->className(), "fon_1");
    EXPECT_EQ(slot0()->root().firstChild("jopa").attribute("fon"), "1");
}

TEST_F(Editor, KeyEShowsTheDocumentIndentedAndSelectedForCopying) {
    openOn(level("Mine", "Me", {"t_box", "t_box"}));
    holdKey('E');
    auto window = editor()->codeWindow;
    ASSERT_TRUE(window);
    EXPECT_EQ(ClassEditor::rezhim, ClassEditor::NEWWINDOWS);
    EXPECT_TRUE(canvas().isStopAll);
    auto field = std::dynamic_pointer_cast<rt::TextField>(find(window, "textCode"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), editor()->getStrLevel().toPrettyString());
    // Each level of nesting adds two spaces: jopa is one deep and gets 2, while a body, inside
    // jopa and bodies, is three deep and gets 6.
    EXPECT_NE(field->text().find("\n  <jopa"), std::string::npos);
    EXPECT_NE(field->text().find("\n      <body name=\"t_box\""), std::string::npos);
    EXPECT_EQ(field->selectedText(), field->text());
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(field->alwaysShowSelection());
    key('C', true);  // the system's copy
    EXPECT_EQ(rt::Clipboard::text(), field->text());
    holdKey('E');  // one window at a time
    EXPECT_EQ(editor()->codeWindow, window);
    clickOn(window, "but_ok");
    EXPECT_FALSE(editor()->codeWindow);
    // The local pointer keeps the window alive after the editor has dropped it, so its missing
    // parent can still be checked.
    EXPECT_FALSE(window->parent());
    EXPECT_FALSE(canvas().isStopAll);
    EXPECT_EQ(ClassEditor::rezhim, ClassEditor::CREATE);
    EXPECT_EQ(runtime().stage().focus(), editor()->objectLevel.get());
}

TEST_F(Editor, ImportAppendsEveryLevelWithAUniqueNameAndFlushes) {
    openEditor([] { library({"Twin", "B", "C"}); });
    importText(R"(<xml><jopa nameLevel="Twin"><bodies/></jopa><other/><jopa nameLevel="Twin"/></xml>)");
    EXPECT_FALSE(editor()->codeWindow);
    // The first imported Twin meets slot 1 and becomes Twin_. The second meets both Twin and
    // Twin_, so it gets another underscore. The element other is no level and takes no slot.
    EXPECT_EQ(LevelLibrary::names(), (std::vector<std::string>{"Twin", "B", "C", "Twin_", "Twin__"}));
    // Five levels after this show that the import flushed the store itself.
    readStoreFromDisk();
    EXPECT_EQ(LevelLibrary::size(), 5);
    EXPECT_EQ(LevelLibrary::level(4)->root().name(), "xml");
    // Two levels came in one text, yet each slot gets a document of its own with a single level
    // under an xml root.
    EXPECT_EQ(LevelLibrary::level(4)->root().children().size(), 1u);

    // Empty attributes take their defaults; a missing one stays missing.
    importText(R"(<levels><jopa nameLevel="" nickLevel="" numberLevel=""/><jopa/></levels>)");
    auto sixthLevel = LevelLibrary::level(6);
    auto sixth = sixthLevel->root().firstChild("jopa");
    // The default name is built from the slot the level lands in, here 6, after the five already
    // there.
    EXPECT_EQ(sixth.attribute("nameLevel"), "Level_6");
    EXPECT_EQ(sixth.attribute("nickLevel"), "no Nick");
    EXPECT_EQ(sixth.attribute("numberLevel"), "0");
    EXPECT_FALSE(LevelLibrary::level(7)->root().firstChild("jopa").hasAttribute("nameLevel"));
    EXPECT_TRUE(bodies().empty());  // nothing of it on the canvas
}

TEST_F(Editor, TheImportWindowStaysOpenOnBrokenOrRefusedTextAndClosesOnTextWithoutLevels) {
    openEditor([] { library({"A"}); });
    pressBar("button_import");
    auto window = editor()->codeWindow;
    ASSERT_TRUE(window);
    auto field = std::dynamic_pointer_cast<rt::TextField>(find(window, "textCode"));
    EXPECT_EQ(field->text(), ClassEditor::IMPORT_PROMPT);
    EXPECT_EQ(field->selectedText(), ClassEditor::IMPORT_PROMPT);
    EXPECT_TRUE(field->hasFocus());
    // Unlike the window of key E, this one leaves the mode at CREATE.
    EXPECT_EQ(ClassEditor::rezhim, ClassEditor::CREATE);

    // The jopa element is never closed, so this is not well-formed XML. The prompt is still
    // selected, so the paste replaces it.
    rt::Clipboard::setText("<xml><jopa nameLevel=\"x\"></xml>");
    key('V', true);
    clickOn(window, "but_ok");
    EXPECT_EQ(editor()->codeWindow, window);
    EXPECT_EQ(field->text(), "<xml><jopa nameLevel=\"x\"></xml>");

    // This text is well-formed and fails for its content: 600 bodies, over the limit of 500 that
    // the message must name. So the window's two ways of refusing are both covered.
    std::string many = "<xml><jopa nameLevel=\"Heavy\"><bodies>";
    for (int i = 0; i < 600; ++i) many += "<body name=\"t_box\" x=\"1\" y=\"1\" width=\"5\" height=\"5\"/>";
    rt::Clipboard::setText(many + "</bodies></jopa></xml>");
    clickOn(window, "textCode");  // the OK button took the focus away
    key('A', true);
    key('V', true);
    clickOn(window, "but_ok");
    EXPECT_EQ(editor()->codeWindow, window);
    ASSERT_TRUE(editor()->objectMessage->parent());
    EXPECT_NE(textOf(editor()->objectMessage->movieMessage, "mess").find("500"), std::string::npos);
    // The message is closed before the import window below it is used again.
    clickOn(editor()->objectMessage->movieMessage, "but_ok");
    EXPECT_FALSE(editor()->objectMessage->parent());
    EXPECT_EQ(LevelLibrary::names(), std::vector<std::string>{"A"});

    clickOn(window, "textCode");
    key('A', true);
    // Key 8 is Backspace; with everything selected it empties the field in one press.
    key(8);
    clickOn(window, "but_ok");  // no level in an empty text: the way out
    EXPECT_FALSE(editor()->codeWindow);
    EXPECT_FALSE(canvas().isStopAll);
    EXPECT_EQ(LevelLibrary::names(), std::vector<std::string>{"A"});
    holdKey('I');  // the key opens it too
    EXPECT_TRUE(editor()->codeWindow);
}

TEST_F(Editor, TheExitToTheLevelSelectComesAfterTheFadeAndTestAtOnce) {
    openOn(level("Mine", "Me", {"t_box"}));
    pressBar("button_selector");
    int frames = 0;
    // Counts the frames after the click's own. The bound of 30 ends the loop when the editor never
    // leaves, and the assertion after it then reports that.
    while (flow().createLevels && frames < 30) {
        steps(1);
        ++frames;
    }
    ASSERT_TRUE(flow().selectorLevels);
    EXPECT_EQ(frames, 10);  // the fade's first frame is the click's own

    // Back in through the main menu; TEST goes out in the frame of the click.
    steps(10);
    // openEditor() would start the program anew, so the way back goes through the menus of the
    // running one, with enough frames for each change of screen.
    clickOn(flow().selectorLevels->movieSelector, "but_menu");
    steps(25);
    clickOn(flow().mainMenu->movie, "but_create");
    steps(12);
    ASSERT_TRUE(flow().createLevels);
    pressBar("button_test");
    // No frames run between the press and this check: the test play must start within the click,
    // with no fade.
    EXPECT_FALSE(flow().createLevels);
    ASSERT_TRUE(flow().controlGame);
    EXPECT_EQ(ClassSetDataGame::tekLevel, 0);
    EXPECT_EQ(flow().controlGame->numLevel, 0);
}

TEST_F(Editor, ATestWithAGroupSelectedReleasesItFirst) {
    openOn(level("Mine", "Me", {"t_box", "t_box"}));
    bandOverTheBoxes();
    // Without a group the checks below would pass and prove nothing.
    ASSERT_TRUE(canvas().isSelectSeveralTels) << "no group was formed";
    pressBar("button_test");
    auto played = slot0();
    ASSERT_TRUE(played);
    auto list = played->root().firstChild("jopa").firstChild("bodies").children("body");
    ASSERT_EQ(list.size(), 2u);
    // Two entries, each under its own body name: the group must be dissolved before the document
    // is written, so no trace of it gets into the level.
    for (const auto& b : list) EXPECT_EQ(b.attribute("name"), "t_box");
}

TEST_F(Editor, ATestPlayAndTheWayBackKeepTheUndoStackAndTheChangeMark) {
    openOn(level("Mine", "Me", {"t_box"}));
    const double x0 = firstX();
    select();
    nudge();
    EXPECT_TRUE(ClassEditor::wasChangeOnLevel);
    pressBar("button_test");
    ASSERT_TRUE(flow().controlGame);
    EXPECT_EQ(ClassEditor::rezhim, ClassEditor::TEST);
    steps(12);
    // The play screen's editor button stores the played document in slot 0 and opens the editor.
    ClassSetDataGame::store()->remove("xmlLevel_0");
    auto bar = flow().controlGame->objectInterface->objectGameMenu;
    clickOn(bar->movieMenu, "button_editor");
    for (int f = 0; f < 30 && !flow().createLevels; ++f) steps(1);
    ASSERT_TRUE(flow().createLevels);
    // The slot was removed before the click, so a document found here was written on the way back
    // from the play screen.
    ASSERT_TRUE(slot0());
    EXPECT_EQ(xIn(*slot0()), x0 + 1);
    EXPECT_EQ(ClassEditor::rezhim, ClassEditor::CREATE);
    EXPECT_TRUE(ClassEditor::wasChangeOnLevel);  // started in mode TEST, the mark stays
    steps(2);
    EXPECT_EQ(firstX(), x0 + 1);
    // The stack x0, x0+1 has to outlive the first editor. Had it been emptied, this undo would do
    // nothing and the box would stay at x0+1.
    pressBar("button_undo");
    EXPECT_EQ(firstX(), x0);
}

TEST_F(Editor, AnIconDraggedOutOfThePaletteLandsOnTheCanvasAndInSlotZero) {
    openEditor();
    auto panel = editor()->objectKonstructor;
    std::shared_ptr<rt::DisplayObject> icon;
    for (const auto& c : panel->movieKonstructor->children())
        if (c->className() == "contForDyn")
            for (const auto& i : std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c)->children())
                if (i->className() == "t_box") icon = i;
    ASSERT_TRUE(icon);
    // The bounds are taken in stage coordinates, because the pointer events below are placed on
    // the stage while the icon sits inside nested containers.
    rt::Rectangle r = icon->getBounds(&runtime().stage());
    double x = r.x + r.width / 2, y = r.y + r.height / 2;
    runtime().queuePointerMove(x, y);
    runtime().queuePointerDown(x, y);
    steps(1);
    for (int i = 1; i <= 5; ++i) {
        // Five equal steps from the icon's middle to (450, 350), one per frame, so the drag is
        // seen moving and not as one jump.
        runtime().queuePointerMove(x + (450 - x) * i / 5, y + (350 - y) * i / 5);
        steps(1);
    }
    runtime().queuePointerUp(450, 350);
    steps(2);
    ASSERT_EQ(bodies().size(), 1u);
    EXPECT_EQ(bodies()[0]->className(), "t_box");
    auto written = slot0();
    auto list = written->root().firstChild("jopa").firstChild("bodies").children("body");
    ASSERT_EQ(list.size(), 1u);
    // The tolerance of 20 allows for the icon being held by its middle, which need not be the
    // origin that the document stores.
    EXPECT_NEAR(LevelValue::number(list[0].attribute("x")), 450, 20);
    EXPECT_EQ(ClassEditor::arrUndo.size(), 2u);  // the empty level, then the level with the box
}

TEST_F(Editor, TheTutorialButtonOpensTheConfiguredPage) {
    rt::Settings::set(rt::Settings::TUTORIAL_PAGE, "https://studio.example/editor");
    openEditor();
    pressBar("button_tutorial");
    // The whole list is compared, so the page must be opened exactly once.
    EXPECT_EQ(opened_, std::vector<std::string>{"https://studio.example/editor"});
    EXPECT_EQ(ClassEditor::rezhim, ClassEditor::CREATE);
}

TEST_F(Editor, ShareReleasesTheGroupAndPostsTheIndentedDocument) {
    LinkServer server({200, "http://levels.example/l/7"});
    rt::Settings::set(rt::Settings::LEVEL_LINK_HOST, server.host());
    openOn(level("Mine", "Me", {"t_box", "t_box"}));
    bandOverTheBoxes();
    ASSERT_TRUE(canvas().isSelectSeveralTels);
    pressBar("button_share");
    auto dialog = editor()->objectChareLevel;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ClassEditor::rezhim, ClassEditor::NEWWINDOWS);
    EXPECT_TRUE(canvas().isStopAll);
    // Taken after the press, when the group has been released, and before the wait, so it is the
    // text that the posted data must match.
    const std::string text = editor()->getStrLevel().toPrettyString();
    // The limit is real time and not a number of frames, because the answer comes over a
    // connection whose speed has nothing to do with the frame rate. The short sleep keeps the loop
    // from spinning.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (dialog->state() == ClassChareLevel::State::Waiting && std::chrono::steady_clock::now() < until) {
        steps(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(dialog->state(), ClassChareLevel::State::LinkShown);
    EXPECT_EQ(server.posted(), std::vector<std::string>{ClassChareLevel::encodeLevel(text)});
    // Both boxes are back in the document as separate bodies after the group's release.
    EXPECT_EQ(editor()->getStrLevel().root().firstChild("jopa").firstChild("bodies").children("body").size(), 2u);
    clickOn(dialog->movieShare, "but_ok");
    EXPECT_FALSE(editor()->objectChareLevel);
    EXPECT_FALSE(dialog->parent());
    EXPECT_EQ(ClassEditor::rezhim, ClassEditor::CREATE);
    EXPECT_FALSE(canvas().isStopAll);
    EXPECT_EQ(rt::Clipboard::text(), "http://levels.example/l/7");
}

TEST_F(Editor, APressOnADialogOverThePaletteAddsNoBody) {
    openEditor();
    pressBar("button_save");
    ASSERT_TRUE(editor()->objectShare->saveTable);
    // (75, 96) is the palette's box, under the dialog's veil.
    runtime().queuePointerMove(75, 96);
    runtime().queuePointerDown(75, 96);
    steps(1);
    for (int i = 1; i <= 4; ++i) {
        // The same kind of drag as from the free palette, four steps to (451, 328), where it would
        // drop a box if the dialog let the press through.
        runtime().queuePointerMove(75 + 94 * i, 96 + 58 * i);
        steps(1);
    }
    runtime().queuePointerUp(450, 330);
    steps(2);
    EXPECT_TRUE(bodies().empty());
    clickOn(editor()->objectShare->saveTable, "but_no");
    // Checked a second time, in case the drag was only held back and ended when the dialog closed.
    EXPECT_TRUE(bodies().empty());
}

TEST_F(Editor, APanelPlaceThatIsNoNumberOrFarAwayKeepsThePanelOnTheScreen) {
    rt::XmlDocument doc = level("Mine", "Me", {"t_box"});
    auto jopa = doc.root().firstChild("jopa");
    // The three values cover a place that is no number, one that is finite but far beyond the
    // screen, and an infinite one. The element writes through to doc, which is why doc can be
    // opened afterwards.
    jopa.setAttribute("xKonstruktor", "NaN");
    jopa.setAttribute("yKonstruktor", "1e300");
    jopa.setAttribute("alphaKonstruktor", "Infinity");
    openOn(doc);
    auto panel = editor()->objectKonstructor->movieKonstructor;
    EXPECT_EQ(panel->x(), 0);
    // NaN has to end as exactly 0, while for the huge y it is enough to land between 0 and 460,
    // where the panel can still be reached.
    EXPECT_LT(panel->y(), 460);
    EXPECT_GE(panel->y(), 0);
}
