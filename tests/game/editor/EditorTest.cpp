// The editor screen reached from the main menu and driven with the pointer and the keys: its start,
// the change report, undo, save and load from the bar, clear, the document and import windows, test
// play and the exits.
#include "EditorScreenFixture.h"

#include "runtime/controls/List.h"
#include "src/EditorLevels/ClassKonstructor.h"
#include "src/EditorLevels/ClassLevel.h"
#include "src/EditorLevels/ClassSend.h"
#include "src/EditorLevels/ClassShareObgects.h"
#include "src/MenuGame/ClassButtonSound.h"
#include "src/MenuGame/ClassSelector.h"

namespace {

constexpr std::uint32_t kRight = 39, kLeft = 37;

class Editor : public EditorScreenFixture {
protected:
    // The editor opened on a working level (slot 0) of these bodies, at x 140, 180, 220... y 300.
    void openOn(const rt::XmlDocument& doc) {
        openEditor([&] { ClassSetDataGame::saveXMLLevelToShara(doc, 0); });
    }
    ClassLevel& canvas() { return *editor()->objectLevel; }
    std::vector<std::shared_ptr<rt::DisplayObject>> bodies() { return canvas().bodyLayer()->children(); }
    // Where a body's origin is on the screen.
    rt::Point onScreen(const rt::DisplayObject& b) { return b.parent()->localToGlobal({b.x(), b.y()}); }
    // A click on the first body: it becomes the current item.
    void select(int i = 0) {
        rt::Point p = onScreen(*bodies().at(std::size_t(i)));
        clickAt(p.x, p.y);
    }
    // One arrow step and its release: the move is reported on the frame after.
    void nudge(std::uint32_t arrow = kRight) {
        runtime().queueKeyDown(arrow);
        steps(1);
        runtime().queueKeyUp(arrow);
        steps(2);
    }
    // A click on the canvas where no body and no panel is.
    void clickEmpty() { clickAt(600, 120); }
    double firstX() { return bodies().at(0)->x(); }
    static double xIn(const rt::XmlDocument& doc) {
        return LevelValue::number(doc.root().firstChild("jopa").firstChild("bodies").firstChild("body").attribute("x"));
    }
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
    ClassSetDataGame::saveNumLastLevel(7);
    clickEmpty();  // the press releases (no group) and reports: the first snapshot
    ASSERT_EQ(undoSize(), 1u);
    EXPECT_TRUE(ClassEditor::isPush);
    readStoreFromDisk();  // what a kill right now would leave
    ASSERT_TRUE(slot0());
    EXPECT_TRUE(slot0()->equals(ClassEditor::arrUndo.back()));
    EXPECT_EQ(ClassSetDataGame::store()->get("lastLevel").toNumber(), std::optional<double>(0));
    EXPECT_EQ(ClassSetDataGame::tekLevel, 0);

    // A report of the same state pushes nothing and leaves isPush, but still writes.
    ClassSetDataGame::saveNumLastLevel(5);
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
    for (double expected : {x0 + 2, x0 + 1, x0, x0, x0}) {
        pressBar("button_undo");
        ASSERT_TRUE(editor()->objectLevel);
        EXPECT_EQ(firstX(), expected);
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
    EXPECT_EQ(undoSize(), 1u);
    EXPECT_FALSE(ClassEditor::isPush);
}

TEST_F(Editor, TheStackKeepsTheLatestHundred) {
    openOn(level("Mine", "Me", {"t_box"}));
    const double x0 = firstX();
    select();
    for (int i = 0; i < 100; ++i) nudge();  // 101 snapshots pushed in all
    ASSERT_EQ(undoSize(), ClassEditor::kUndoLimit);
    EXPECT_EQ(xIn(ClassEditor::arrUndo.front()), x0 + 1);
    for (int i = 0; i < 100; ++i) pressBar("button_undo");
    EXPECT_EQ(firstX(), x0 + 1);  // the state before the first edit is gone
}
