// The palettes and the bodies behind them: an icon for every kind the game's name tables know,
// every body of the built-in levels drawn from the game library under its own name (the play-field
// kinds as the very definitions of the play-field library), icons that fit their cells, and a level
// made of every palette body that the game builds and plays.
#include <set>

#include "EditorFixture.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/art/ArtLibraryLoader.h"
#include "runtime/controls/UIComponent.h"
#include "runtime/core/Trace.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/PlayLevels/BaseLevels/ClassGameObjectsName.h"
#include "src/PlayLevels/BaseLevels/ClassOwnObjectsByName.h"
#include "src/StructureGame/ClassControllStructureGame.h"
#include "src/shell/ClassMath.h"
#include "src/shell/kestrune.h"

namespace {

const char* const kTabs[] = {"Dyn", "Stat", "Joint", "Settings", "Other"};
const std::set<std::string> kCoreIcons = {"t_coreLittle", "t_coreBlast", "t_coreFire"};

class Palettes : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        openEmptySlot();
    }
    // Every icon of the five palettes, tab by tab.
    std::vector<std::pair<std::string, std::shared_ptr<rt::DisplayObject>>> icons() {
        std::vector<std::pair<std::string, std::shared_ptr<rt::DisplayObject>>> out;
        for (const char* tab : kTabs)
            for (const auto& c : palette(tab)->children())
                if (c->kind() == rt::DisplayKind::Container && !dynamic_cast<rt::UIComponent*>(c.get())) out.push_back({tab, c});
        return out;
    }
    static std::string kind(const std::string& name) {
        std::string k = ClassGameObjectsName::getNameClass(name);
        return k.empty() ? ClassOwnObjectsByName::getNameClass(name) : k;
    }
    static std::set<std::string> builtInNames() {
        std::set<std::string> names;
        for (int n = 1; n <= 47; ++n) {
            auto doc = ClassSetDataGame::getXMLLevelFromCode(n);
            for (const auto& jopa : doc->root().children("jopa"))
                for (const auto& bodies : jopa.children("bodies"))
                    for (const auto& b : bodies.children("body")) names.insert(b.attribute("name"));
        }
        return names;
    }
};

}  // namespace

TEST_F(Palettes, EveryKindOfTheNameTablesHasAnIconAndEveryIconIsAKind) {
    std::set<std::string> kinds, names;
    for (const auto& [tab, icon] : icons()) {
        const std::string name = icon->className();
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        if (kCoreIcons.count(name)) {
            EXPECT_EQ(tab, "Settings");
            continue;
        }
        std::string k = kind(name);
        EXPECT_FALSE(k.empty()) << name << " on " << tab << " is no kind of the game";
        kinds.insert(k);
    }
    for (const char* k : {"ClassTriangle", "ClassCircle", "ClassPol", "ClassBox", "ClassJoint", "ClassPeremychka", "ClassRevolute",
                          "ClassPerednik", "ClassUnderPerednik", "ClassPicture", "ClassHint", "ClassStrikeCore", "ClassDoska",
                          "ClassMetal", "ClassStena", "ClassKrysha", "ClassZveno", "ClassMultiShape", "ClassZemlya", "ClassRatRun",
                          "ClassRatCircle", "ClassKnifes", "ClassFire", "ClassStopSmoke", "ClassStakan", "ClassPushka",
                          "ClassArbalet", "ClassSteklLyap", "ClassMyshelovka", "ClassKryshka", "ClassContPol", "ClassStatHint",
                          "ClassSteklThings", "ClassDerevThings", "ClassDecor", "ClassStatPic"})
        EXPECT_TRUE(kinds.count(k)) << "no icon of the kind " << k;
    // The names the tables test for equality, each a kind of its own look.
    for (const char* n : {"t_rect", "t_box", "t_circ", "t_treug", "roll", "t_steklo", "t_stekloC", "t_telek", "t_anten", "t_vann",
                          "t_kond", "t_stir", "t_unit", "t_holod", "t_lamp", "t_doska", "t_doskaC", "t_zerkalo", "t_stul",
                          "t_taburet", "t_tumb", "t_tumb2", "t_shkaf", "t_metal", "t_metalC", "t_revolute_motor"})
        EXPECT_TRUE(names.count(n)) << "no icon of " << n;
    // And every body the built-in levels use is on a palette.
    for (const std::string& n : builtInNames()) EXPECT_TRUE(names.count(n)) << n << " of the built-in levels has no icon";
}

TEST_F(Palettes, EveryBodyIsDrawnFromTheGameLibraryAndPlayFieldKindsAreOneDefinition) {
    auto game = kestrune::swfMoviesGame->library();
    auto field = kestrune::swfMoviesZ->library();
    std::set<std::string> names = builtInNames();
    for (const auto& [tab, icon] : icons()) names.insert(icon->className());
    int shared = 0;
    for (const std::string& n : names) {
        rt::ArtClass mine = game->getClass(n);
        ASSERT_TRUE(mine) << n;
        auto clip = mine.createClip();
        ASSERT_TRUE(clip) << n;
        clip->gotoAndStop(1);
        auto b = clip->localBounds(true);
        ASSERT_TRUE(b) << n << " draws nothing at frame 1";
        EXPECT_GT(b->width, 0) << n;
        EXPECT_GT(b->height, 0) << n;
        if (rt::ArtClass theirs = field->getClass(n)) {
            EXPECT_EQ(mine.symbol(), theirs.symbol()) << n << " has two definitions";
            ++shared;
        }
    }
    EXPECT_GE(shared, 20);  // rats, ground, earth, boards, the trap, the crossbow, fire, stop-smoke...
}

TEST_F(Palettes, IconsFitTheirCellsAndStandStill) {
    for (const auto& [tab, icon] : icons()) {
        rt::Rectangle r = icon->getBounds(palette(tab).get());
        EXPECT_LE(r.width, 24.5) << icon->className();
        EXPECT_LE(r.height, 24.5) << icon->className();
        EXPECT_GE(r.x, -1) << icon->className();
        EXPECT_LE(r.right(), 301) << icon->className();
        EXPECT_LE(r.bottom(), 101) << icon->className();
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(icon);
        EXPECT_FALSE(clip->isPlaying()) << icon->className();
    }
}

// Every palette body in one level, written by the editor and played as its test play plays it:
// the controller starts level 0 from slot 0.
TEST_F(Palettes, ALevelOfEveryPaletteBodyIsBuiltAndPlayed) {
    std::string bodies;
    int k = 0;
    for (const auto& [tab, icon] : icons()) {
        const std::string name = icon->className();
        if (kCoreIcons.count(name)) continue;
        auto clip = ClassMath::getCopyMovie(kestrune::swfMoviesGame, name);
        double x = 30 + (k % 14) * 47, y = 40 + (k / 14) * 28;
        ++k;
        bodies += "<body name=\"" + name + "\" x=\"" + std::to_string(int(x)) + "\" y=\"" + std::to_string(int(y)) + "\" width=\"" +
                  std::to_string(std::min(40, int(clip->width() + 0.5))) + "\" height=\"" +
                  std::to_string(std::min(26, int(clip->height() + 0.5))) + "\"" + (tab == "Stat" ? "" : " density=\"1\"") + "/>";
    }
    bodies += R"(<body name="t_pol" x="345" y="445" width="690" height="30" friction="0.5"/>)";
    open(level(bodies));
    click(600, 450);  // a change report writes slot 0
    auto slot = ClassSetDataGame::getXMLLevelFromShara(0);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->root().firstChild("jopa").firstChild("bodies").children("body").size(), std::size_t(k + 1));

    bench().close();
    rt::TraceCapture traces;
    game().flow()->playLevel();
    steps(90);
    auto level = game().playLevel();
    ASSERT_TRUE(level);
    EXPECT_FALSE(traces.contains("Не найден класс для объекта игры")) << "a palette body the game does not build";
}
