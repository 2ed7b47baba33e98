// The level library's save, load and delete dialogs over the store's slots, driven with the pointer
// and the keyboard.
#include "EditorScreenFixture.h"

#include "runtime/controls/List.h"
#include "src/EditorLevels/ClassShareObgects.h"
#include "src/shell/ClassSetDataGame.h"

namespace {

// Drives the save and load dialogs with clicks and keys, then checks the stored slots, the events
// heard and the remembered row. Setup starts the program, puts the dialogs on the stage and
// records three event types in `events` in order of arrival. A test fills the slots with
// `library`, acts through saveAs or clickRow, and reads the names back, in some tests again from
// disk. Slot 0 is the working slot and the library starts at slot 1, so row i of the list is slot
// i + 1.
class Library : public EditorScreenFixture {
protected:
    void SetUp() override {
        EditorScreenFixture::SetUp();
        startProgram();
        dialogs = std::make_shared<ClassShareObgects>();
        runtime().stage().addChild(dialogs);
        // Nothing empties `events` within a test, so a test that opens several dialogs compares
        // the whole accumulated list, and an unexpected extra event fails it too.
        for (const char* e : {ClassShareObgects::NAME_LEVEL_READY, ClassShareObgects::LOAD_OK, ClassShareObgects::CLOSE})
            dialogs->addEventListener(e, [this](rt::Event& ev) { events.push_back(ev.type()); });
    }
    void TearDown() override {
        // The dialogs are torn down in the reverse order of SetUp, before the base fixture's own
        // teardown.
        dialogs->destroy();
        dialogs.reset();
        EditorScreenFixture::TearDown();
    }
    static std::vector<std::string> names() { return LevelLibrary::names(); }
    // Works only while the save dialog is open, because saveTable is empty once a save has closed
    // it. The result is null if the named child is not a text field.
    std::shared_ptr<rt::TextField> field(const char* name) {
        return std::dynamic_pointer_cast<rt::TextField>(find(dialogs->saveTable, name));
    }
    // Opens the save dialog for a level and saves it under the name typed (over the offered one).
    void saveAs(const rt::XmlDocument& doc, const std::string& typed) {
        auto jopa = doc.root().firstChild("jopa");
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(dialogs->saveLevel(doc, 0, jopa.attribute("nameLevel"), jopa.attribute("nickLevel")));
        // No click on the field is needed: the offered name has the focus and is fully selected,
        // so the typed text replaces it.
        type(typed);
        clickOn(dialogs->saveTable, "but_ok");
    }
    // Clicks row i of the open load dialog's list.
    void clickRow(int i) { EditorScreenFixture::clickRow(dialogs->dataTable, i); }
    std::shared_ptr<ClassShareObgects> dialogs;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(Library, SaveAppendsANewNameAndReplacesAnExistingOneInPlace) {
    library({"A", "B", "C"});
    // The document's own name "draft" is only the offer. The typed "D" matches none of the three
    // stored names, so it takes the next slot, 4.
    saveAs(level("draft", "Nick", {"t_box", "t_box"}), "D");
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(events, (std::vector<std::string>{"NAME_LEVEL_READY", "CLOSE"}));
    EXPECT_EQ(dialogs->getNameLevel(), "D");
    EXPECT_EQ(dialogs->getNickName(), "Nick");
    EXPECT_FALSE(dialogs->saveTable);

    // "B" is already in slot 2, so the order of names must not change. The three bodies, against
    // two in the earlier save, show that the slot holds the new document.
    saveAs(level("draft", "Nick", {"t_box", "t_box", "t_box"}), "B");
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(LevelLibrary::level(2)->root().firstChild("jopa").firstChild("bodies").children().size(), 3u);
    // Durable at once: the save flushes.
    readStoreFromDisk();
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(ClassSetDataGame::store()->get(ClassShareObgects::NICK_KEY).asString(), std::optional<std::string>("Nick"));
}

TEST_F(Library, TheOfferedNameAndNick) {
    struct Case {
        const char* name;
        const char* nick;
        std::optional<std::string> stored;
        const char* offeredName;
        const char* offeredNick;
    };
    // An empty name is offered as "Level 1". The nick "Player" yields to a stored nick, even to an
    // empty one; another nick such as "Bob" wins over the stored one; an empty nick becomes
    // "Nelmo" although "Rat King" is stored.
    for (const Case& c : {Case{"", "Player", std::nullopt, "Level 1", "Player"},
                          Case{"Mine", "Player", "Rat King", "Mine", "Rat King"},
                          Case{"Mine", "Player", "", "Mine", ""},
                          Case{"Mine", "Bob", "Rat King", "Mine", "Bob"},
                          Case{"Mine", "", "Rat King", "Mine", "Nelmo"}}) {
        // A missing key and a stored empty string are different cases, so nullopt removes the key
        // rather than writing "".
        if (c.stored) ClassSetDataGame::store()->set(ClassShareObgects::NICK_KEY, *c.stored);
        else ClassSetDataGame::store()->remove(ClassShareObgects::NICK_KEY);
        ASSERT_TRUE(dialogs->saveLevel(level(c.name, c.nick), 0, c.name, c.nick));
        EXPECT_EQ(textOf(dialogs->saveTable, "isSaveShare"), "SAVE LEVEL");
        EXPECT_EQ(field("nameLevel")->text(), c.offeredName);
        EXPECT_EQ(field("nameNick")->text(), c.offeredNick) << c.nick;
        // The whole name is selected and has the focus, so typing replaces it.
        EXPECT_EQ(field("nameLevel")->selectedText(), c.offeredName);
        EXPECT_TRUE(field("nameLevel")->hasFocus());
        // Cancelling stores nothing and sends only CLOSE, which is why the five rounds end with an
        // empty library and five equal events.
        clickOn(dialogs->saveTable, "but_no");
    }
    EXPECT_EQ(LevelLibrary::size(), 0);
    EXPECT_EQ(events, std::vector<std::string>(5, "CLOSE"));
}

TEST_F(Library, ANameEmptiedByTheUserIsStoredEmpty) {
    ASSERT_TRUE(dialogs->saveLevel(level("Mine"), 0, "Mine", "Player"));
    key(8);  // Backspace over the selected name
    // An emptied field is taken as it is; the dialog does not fall back to the offered "Mine".
    clickOn(dialogs->saveTable, "but_ok");
    EXPECT_EQ(names(), std::vector<std::string>{""});
}

TEST_F(Library, LoadCopiesTheRowsLevelToTheWorkingSlotAndRemembersTheRow) {
    library({"A", "B", "C"});
    ASSERT_TRUE(dialogs->loadLevel());
    ASSERT_TRUE(dialogs->dataTable);
    ASSERT_EQ(dialogs->dataTable->length(), 3);
    EXPECT_EQ(dialogs->dataTable->itemAt(2)->label, "C");
    EXPECT_EQ(dialogs->dataTable->selectedIndex(), 0);  // the remembered row at the start
    // Row 1 counts from zero, so it is the library's slot 2, and "B" must arrive in slot 0.
    clickRow(1);
    clickOn(dialogs->loadTable, "but_ok");
    EXPECT_EQ(events, (std::vector<std::string>{"LOAD_OK", "CLOSE"}));
    EXPECT_EQ(LevelLibrary::nameOf(*ClassSetDataGame::getXMLLevelFromShara(0)), "B");
    EXPECT_EQ(ClassShareObgects::selectedIndexLevel, 1);
    // The second opening reads selectedIndexLevel, which the load above set to 1.
    ASSERT_TRUE(dialogs->loadLevel());
    EXPECT_EQ(dialogs->dataTable->selectedIndex(), 1);
    clickOn(dialogs->loadTable, "but_no");
    EXPECT_EQ(events.back(), "CLOSE");
}

TEST_F(Library, DeleteRemovesTheRowOnlyClosesTheGapAndSelectsTheRowAbove) {
    struct Case {
        int row;  // of five
        std::vector<std::string> left;
        int selected;
    };
    // The expected selection is the deleted row less one, with both ends special: row 0 stays at
    // 0, and deleting the last row, 4, selects 2, one above the new last row 3.
    for (const Case& c : {Case{4, {"A", "B", "C", "D"}, 2}, Case{1, {"A", "C", "D", "E"}, 0},
                          Case{0, {"B", "C", "D", "E"}, 0}, Case{2, {"A", "B", "D", "E"}, 1}}) {
        library({"A", "B", "C", "D", "E"});
        LevelLibrary::clear(6);
        ASSERT_TRUE(dialogs->loadLevel());
        clickRow(c.row);
        clickOn(dialogs->loadTable, "but_del");
        EXPECT_EQ(names(), c.left) << c.row;
        ASSERT_TRUE(dialogs->loadTable) << "the list opens again";
        EXPECT_EQ(dialogs->dataTable->length(), 4);
        EXPECT_EQ(dialogs->dataTable->selectedIndex(), c.selected) << c.row;
        // Durable at once: the delete flushes.
        readStoreFromDisk();
        EXPECT_EQ(names(), c.left) << c.row;
        clickOn(dialogs->loadTable, "but_no");
    }
    EXPECT_EQ(events, std::vector<std::string>(4, "CLOSE"));  // no "CLOSE" for a delete
}

TEST_F(Library, DeleteOfOneOfTwoLevelsOfTheSameNameKeepsTheOther) {
    library({"A", "Twin", "B", "Twin"});
    ASSERT_TRUE(dialogs->loadLevel());
    // Row 3 is the second "Twin". Deleting by name could remove the first one and leave A, B,
    // Twin, so the expected order tells the two apart.
    clickRow(3);
    clickOn(dialogs->loadTable, "but_del");
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "Twin", "B"}));
}

TEST_F(Library, DeletingTheOnlyLevelLeavesAListOnWhichOkAndDeleteDoNothing) {
    library({"Only"});
    // Slot 2 is empty, and the library ends at the first empty slot, so this level is stored but
    // not listed.
    ClassSetDataGame::store()->set("xmlLevel_3", level("after a gap"));  // not part of the library
    ASSERT_TRUE(dialogs->loadLevel());
    // No row is clicked first, because the remembered row 0 is selected when the list opens.
    clickOn(dialogs->loadTable, "but_del");
    EXPECT_EQ(LevelLibrary::size(), 0);
    ASSERT_TRUE(dialogs->loadTable);
    EXPECT_EQ(dialogs->dataTable->length(), 0);
    clickOn(dialogs->loadTable, "but_ok");
    clickOn(dialogs->loadTable, "but_del");
    EXPECT_TRUE(events.empty());
    // OK on the empty list copied nothing, so the working slot is still empty.
    EXPECT_FALSE(ClassSetDataGame::getXMLLevelFromShara(0));
    EXPECT_EQ(LevelLibrary::nameOf(*LevelLibrary::level(3)), "after a gap");
}

TEST_F(Library, ARememberedRowTheListLacksSelectsNothing) {
    library({"A", "B"});
    // The list has rows 0 and 1 only. An index of 5 is not pulled back to the last row but leaves
    // no selection, and then neither button acts.
    ClassShareObgects::selectedIndexLevel = 5;
    ASSERT_TRUE(dialogs->loadLevel());
    EXPECT_EQ(dialogs->dataTable->selectedIndex(), -1);
    clickOn(dialogs->loadTable, "but_ok");
    clickOn(dialogs->loadTable, "but_del");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(LevelLibrary::size(), 2);
}

TEST_F(Library, ClearShareLevelsEmptiesCountPlusOneSlots) {
    library({"A", "B", "C", "D"});
    // Starts at slot 2 with a count of 1 and clears two slots, 2 and 3; the neighbours 1 and 4
    // must survive.
    ClassShareObgects::clearShareLevels(2, 1);
    readStoreFromDisk();
    EXPECT_TRUE(LevelLibrary::level(1));
    EXPECT_FALSE(LevelLibrary::level(2));
    EXPECT_FALSE(LevelLibrary::level(3));
    EXPECT_TRUE(LevelLibrary::level(4));
}
