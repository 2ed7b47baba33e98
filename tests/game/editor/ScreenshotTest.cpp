// Pictures of the editor's working surface, written to the build folder to be looked at: the panel
// on each of its tabs, a body being dragged out of a palette, and the canvas with a built-in level
// and a selected body, a rubber-band group and the folded panel.
#include "EditorFixture.h"

namespace {

class EditorShots : public EditorFixture {
protected:
    void shot(const std::string& name) {
        std::string path = "editor-" + name + ".png";
        EXPECT_TRUE(runtime().writePng(path)) << path;
    }
};

}  // namespace

TEST_F(EditorShots, PanelOnEveryTabAndTheCanvasWithABuiltInLevel) {
    auto level = ClassSetDataGame::getXMLLevelFromCode(12);
    ASSERT_TRUE(level);
    // The panel where a designer keeps it, on the right.
    level->root().firstChild("jopa").setAttribute("xKonstruktor", "372");
    level->root().firstChild("jopa").setAttribute("yKonstruktor", "120");
    bench().open(*level);
    steps(2);
    for (const char* tab : {"Dyn", "Stat", "Joint", "Settings", "Other"}) {
        click(middle(*part(tab)));
        move(10, 450);
        steps(1);
        shot(std::string("panel-") + tab);
    }
    click(middle(*part("Dyn")));
    // A glass jar on its way out of the palette.
    rt::Point from = middle(*icon("Dyn", "t_bankLemon"));
    press(from.x, from.y);
    move(from.x - 30, from.y + 10);
    steps(1);
    shot("drag-out");
    move(300, 240);
    steps(1);
    shot("drag-out-canvas");
    release(300, 240);
    steps(3);
    shot("dropped");

    // The level with its barrel chosen, then a band around a few bodies, the panel folded.
    click(200, 390);
    steps(8);
    shot("selected");
    click(middle(*part("caption/but_hideWindow")));
    drag({20, 140}, {360, 330}, 6);
    steps(2);
    shot("group");
}
