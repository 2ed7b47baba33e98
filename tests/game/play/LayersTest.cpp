// The layer stack, where each kind goes, the body-name tables and the teardown order.
#include "game/play/PlayFixture.h"

#include "src/PlayLevels/BaseLevels/ClassGameObjectsName.h"
#include "src/PlayLevels/BaseLevels/ClassOwnObjectsByName.h"
#include "src/Tela/ClassDecor.h"

// Checks which class a body name leads to, which layer each kind lands in, and in what order a
// level comes apart. A name is looked up in ClassGameObjectsName first, and ClassOwnObjectsByName
// is asked when that gives an empty string. The layers are static pointers listed by layerFields
// from bottom to top; building a level fills them and destroying it sets them to null, so a test
// that needs a layer afterwards must hold its own reference.
TEST(BodyNameTables, LastMatchingRowDecidesAndTheFirstTableWins) {
    auto classOf = [](const std::string& name) {
        std::string c = ClassGameObjectsName::getNameClass(name);
        return c.empty() ? ClassOwnObjectsByName::getNameClass(name) : c;
    };
    // The rows pin the edges of the matching: a leading space is accepted, upper case is not, a
    // digit may follow t_stak but not t_doska, and t_box_1 goes to another class than t_box.
    struct Case {
        const char* name;
        const char* cls;
    } cases[] = {
        {"ratrat_run", "ClassRatCircle"}, {"ratrat", "ClassRatRun"},       {"t_joint_fixed", "ClassJoint"},
        {"t_kastrul15", "ClassMetal"},    {"t_box", "ClassBox"},           {"t_box_1", "ClassDoska"},
        {"t_doska", "ClassDerevThings"},  {"t_doska2", ""},                {"picStat12", "ClassStatPic"},
        {"decor_arb", "ClassDecor"},      {" t_pol", "ClassPol"},          {"", ""},
        {"t_treugol", "ClassTriangle"},   {"t_treug", "ClassTriangle"},    {"t_shap", "ClassCircle"},
        {"t_circ", "ClassCircle"},        {"pic_hint7", "ClassHint"},      {"statH", "ClassStatHint"},
        {"t_zemlya1", "ClassZemlya"},     {"contPol", "ClassContPol"},     {"t_stak4", "ClassStakan"},
        {"T_POL", ""},                    {"t_metalC", "ClassMetal"},      {"pic_underper1", "ClassUnderPerednik"},
        {"pic_per1", "ClassPerednik"},    {"picture3", "ClassPicture"},    {"t_bankOgur", "ClassSteklLyap"},
    };
    for (const Case& c : cases) EXPECT_EQ(classOf(c.name), c.cls) << '"' << c.name << '"';
}

TEST_F(PlayFixture, KindsGoIntoTheirLayersAboveTheLayerlessObjects) {
    TestLevel& l = build(bodies(body("picStat1", 10, 10, 20, 20) + body("t_pol", 100, 100, 40, 20) +
                                body("decor1", 10, 10, 20, 20) + body("t_zemlya1", 50, 50, 40, 20) +
                                body("statH", 10, 10, 20, 20) + body("pic_hint", 10, 10, 20, 20) +
                                body("t_box", 10, 10, 20, 20) + body("picture", 10, 10, 20, 20)));
    EXPECT_EQ(find<ClassDecor>("decor1")->parent(), ClassLayers::spriteForDecor.get());
    EXPECT_EQ(find<ClassPol>("t_pol")->parent(), ClassLayers::spriteForPol.get());
    EXPECT_EQ(find<ClassStatPic>("picStat1")->parent(), ClassLayers::spriteForStatPic.get());
    EXPECT_EQ(find<ClassBaseGameObject>("t_zemlya1")->parent(), ClassLayers::spriteForDynamic.get());
    EXPECT_EQ(find<ClassBaseGameObject>("statH")->parent(), ClassLayers::spriteForHint.get());
    EXPECT_EQ(find<ClassBaseGameObject>("pic_hint")->parent(), ClassLayers::spriteForHint.get());
    // A kind without a layer stays a direct child of the level.
    EXPECT_EQ(find<ClassBaseGameObject>("t_box")->parent(), &l);

    // The eighteen layers are the top eighteen children, bottom first.
    auto fields = ClassLayers::layerFields();
    int n = l.numChildren();
    // Counting from the top keeps this independent of how many objects lie below: fields[0] is at
    // n - 18 and fields[17] at n - 1.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(l.getChildAt(n - 18 + i), *fields[std::size_t(i)]) << i;
    EXPECT_LT(l.getChildIndex(find<ClassBaseGameObject>("t_box").get()), n - 18);
    EXPECT_LT(l.getChildIndex(find<ClassBaseGameObject>("picture").get()), n - 18);

    // The mouse-catch rectangle: the whole field, invisible, still hit.
    rt::Rectangle r = ClassLayers::spriteForMouse->getBounds(ClassLayers::spriteForMouse.get());
    EXPECT_EQ(r, (rt::Rectangle{0, 0, 690, 460}));
    EXPECT_TRUE(ClassLayers::spriteForMouse->hitTestLocal(345, 230, true));
    // Hints are drawn over the field, so their layer must let the mouse through to what lies
    // beneath.
    EXPECT_FALSE(ClassLayers::spriteForHint->mouseEnabled());
    EXPECT_FALSE(ClassLayers::spriteForHint->mouseChildren());
}

TEST_F(PlayFixture, TeardownRemovesLayersBeforeObjectsAndDropsTheWorldLast) {
    build(bodies(body("t_pol", 100, 100, 40, 20) + body("picStat1", 10, 10, 20, 20) + body("pic_hint", 10, 10, 20, 20)));
    // This reference keeps the piece alive past the teardown, so its cleared body pointer can be
    // read below.
    auto piece = find<ClassPol>("t_pol");
    // Starts false, so the test also fails if the removal event never comes.
    bool layersGoneFirst = false;
    // A copy of the pointer, because the static one is null once the level is destroyed.
    auto layer = ClassLayers::spriteForPol;
    // The piece's destroy sees its layer already detached from the level.
    piece->addEventListener(rt::Event::REMOVED, [&](rt::Event&) { layersGoneFirst = layer->parent() == nullptr; });
    level->destroy();
    EXPECT_TRUE(layersGoneFirst);
    for (auto* field : ClassLayers::layerFields()) EXPECT_EQ(*field, nullptr);
    EXPECT_TRUE(ClassBaseLevel::arrGameObjects.empty());
    // The piece outlives the physics world here, so it must drop its body pointer instead of
    // keeping one into a freed world.
    EXPECT_EQ(piece->body, nullptr);
    EXPECT_FALSE(ClassControlHint::isShowAll == false);
    // Destroys the level a second time before releasing it; the fixture's own teardown then finds
    // no level and goes on to its registry checks.
    dropLevel();
}

TEST_F(PlayFixture, ALevelNeverOnTheStageIsDestroyedCleanly) {
    buildOffStage(bodies(body("t_pol", 100, 100, 40, 20)));
    level->destroy();
    level->destroy();  // twice is harmless
    // Released by hand, since there is no stage to take it off. The fixture still checks that the
    // registries are empty.
    level.reset();
}
