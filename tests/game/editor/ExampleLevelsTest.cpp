// The developer copy of the built-in set into the library slots (the level select's "copy levels to
// slots" box) makes the editor's example documents, positions 31 to 47, reachable from the load
// dialog, and each of them test-plays from there.
#include "EditorScreenFixture.h"
#include "src/EditorLevels/ClassLevel.h"
#include "src/EditorLevels/ClassShareObgects.h"
#include "src/MenuGame/ClassSelector.h"
#include "src/StructureGame/InterfaceGame/ClassInterfaceGame.h"
#include "src/StructureGame/InterfaceGame/ClassMenuGame.h"
#include "src/program/FreshProcess.h"

namespace {
class ExampleLevels : public EditorScreenFixture {};
}  // namespace

TEST_F(ExampleLevels, TheDeveloperCopyFillsTheLibraryAndEveryExampleTestPlays) {
    ClassFlags::isVisibleEdit = true;
    startProgram();
    steps(10);
    clickOn(flow().mainMenu->movie, "but_play");
    steps(21);
    ASSERT_TRUE(flow().selectorLevels);
    clickOn(flow().selectorLevels->movieSelector, "ss");
    ASSERT_TRUE(ClassFlags::isSaveLevelsFromCodeToShara);
    // The next level start builds the set, and with it the copy.
    startReplay(1);
    EXPECT_FALSE(ClassFlags::isSaveLevelsFromCodeToShara);
    ASSERT_EQ(LevelLibrary::size(), 47);
    steps(12);
    clickOn(flow().controlGame->objectInterface->objectGameMenu->movieMenu, "button_editor");
    for (int f = 0; f < 30 && !flow().createLevels; ++f) steps(1);
    ASSERT_TRUE(flow().createLevels);
    steps(2);

    auto answers = FreshProcess::map(17, [&](int i) -> std::string {
        const int position = 31 + i;
        pressBar("button_load");
        auto dialogs = editor()->objectShare;
        if (!dialogs->loadTable || dialogs->dataTable->length() != 47) return "no list of 47";
        clickRow(dialogs->dataTable, position - 1);
        clickOn(dialogs->loadTable, "but_ok");
        if (!editor()) return "no editor after the load";
        const std::string name = LevelLibrary::nameOf(*ClassSetDataGame::getXMLLevelFromShara(0));
        if (name != LevelLibrary::nameOf(*LevelLibrary::level(position))) return "slot 0 holds " + name;
        const std::size_t onCanvas = editor()->objectLevel->bodyLayer()->numChildren();
        // Space: some examples keep their panel over the bar's test button.
        holdKey(32);
        for (int f = 0; f < 30 && !game().playLevel(); ++f) steps(1);
        auto level = game().playLevel();
        if (!level) return "no test play";
        steps(200);
        if (!game().playLevel() || !game().playLevel()->stopReason.empty()) return "the test play stopped";
        return "ok " + std::to_string(onCanvas) + " " + std::to_string(ClassBaseLevel::arrGameObjects.size());
    }, 6);
    for (int i = 0; i < 17; ++i) {
        ASSERT_TRUE(answers[std::size_t(i)]) << "position " << 31 + i << " crashed";
        EXPECT_EQ(answers[std::size_t(i)]->substr(0, 3), "ok ") << "position " << 31 + i << ": " << *answers[std::size_t(i)];
        int canvas = 0, objects = 0;
        std::sscanf(answers[std::size_t(i)]->c_str(), "ok %d %d", &canvas, &objects);
        EXPECT_GT(canvas, 0) << "position " << 31 + i;
        EXPECT_GT(objects, 0) << "position " << 31 + i;
    }
}
