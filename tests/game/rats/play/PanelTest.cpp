// The cannon and the core panel, which the built-in game never reaches.
#include "RatsPlayFixture.h"
#include "runtime/app/Runtime.h"
#include "runtime/display/Stage.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/PlayLevels/rats/Panel/ClassPanel.h"
#include "src/PlayLevels/rats/Panel/ClassPushka.h"
#include "src/PlayLevels/rats/cores/ClassCoreBomb.h"
#include "src/PlayLevels/rats/cores/ClassCoreStown.h"

namespace {
std::optional<rt::XmlDocument> setting(const std::string& inner) {
    return rt::XmlDocument::parse("<setting>" + inner + "</setting>");
}
}  // namespace

TEST(PanelTest, CountsComeFromTheLastCoreListAndChoicesMoveThem) {
    rt::Runtime runtime;
    auto panel = ClassBaseGameObject::create<ClassPanel>(setting(R"(<core list="s"/><core list="ggsb"/>)"));
    runtime.stage().addChild(panel);
    ASSERT_EQ(panel->arrBtn.size(), 5u);
    auto& gas = *panel->arrBtn[0];
    auto& stone = *panel->arrBtn[1];
    auto& bomb = *panel->arrBtn[2];
    EXPECT_EQ(gas.count, 2);
    EXPECT_EQ(stone.count, 1);
    EXPECT_FALSE(panel->arrBtn[3]->isflagOpen);
    EXPECT_DOUBLE_EQ(panel->arrBtn[4]->x(), 270 + 4 * 38);

    std::vector<std::string> seen;
    for (const char* type : {ClassPanel::SELECTED, ClassPanel::UNSELECTED})
        panel->addEventListener(type, [&seen, type](rt::Event&) { seen.push_back(type); });
    // A press of the pointer on a button, as the player's.
    auto press = [&runtime](ClassBaseButCore& button) {
        rt::Rectangle r = button.getBounds(&runtime.stage());
        double x = r.x + r.width / 2, y = r.y + r.height / 2;
        runtime.queuePointerMove(x, y);
        runtime.step();
        runtime.queueClick(x, y);
        runtime.step();
    };
    press(stone);  // the last stone closes its button
    EXPECT_EQ(stone.count, 0);
    EXPECT_FALSE(stone.isflagOpen);
    press(bomb);  // the stone comes back
    EXPECT_EQ(stone.count, 1);
    EXPECT_TRUE(stone.isflagOpen);
    EXPECT_EQ(bomb.count, 0);
    ASSERT_TRUE(panel->getClassSelectedButton());
    panel->clearBtn();
    press(gas);
    press(gas);  // pressed again: the core goes back
    EXPECT_EQ(gas.count, 2);
    EXPECT_EQ(ClassBaseButCore::LastSelectedBtn, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{ClassPanel::SELECTED, ClassPanel::SELECTED, ClassPanel::SELECTED, ClassPanel::UNSELECTED}));
    // The pointer over an open button grows it; leaving shrinks it back.
    runtime.queuePointerMove(bomb.x() - 100, 300);
    runtime.step();
    double rest = gas.scaleX();
    rt::Rectangle r = gas.getBounds(&runtime.stage());
    runtime.queuePointerMove(r.x + r.width / 2, r.y + r.height / 2);
    runtime.step();
    EXPECT_NEAR(gas.scaleX(), rest + 0.05, 1e-9);
    runtime.queuePointerMove(r.x + r.width / 2, 100);
    runtime.step();
    EXPECT_NEAR(gas.scaleX(), rest, 1e-9);
    panel->destroy();
    runtime.stage().removeChildren();
}

TEST(PanelTest, WithoutSettingsEveryButtonIsClosed) {
    auto panel = ClassBaseGameObject::create<ClassPanel>();
    EXPECT_FALSE(panel->getIsExistOpenBtn());
    panel->destroy();
}

using CannonTest = RatsPlay;

TEST_F(CannonTest, BarrelStartsAt45AndFollowsThePointerThenFires) {
    load(level(rat(600, 405) + R"(<body name="baza" width="50" height="30" x="100" y="200"/>)", "s"));
    std::shared_ptr<ClassPushka> cannon;
    for (const auto& o : ClassBaseLevel::arrGameObjects)
        if (auto c = std::dynamic_pointer_cast<ClassPushka>(o)) cannon = c;
    ASSERT_TRUE(cannon && cannon->movieDulo);
    EXPECT_DOUBLE_EQ(cannon->movieDulo->rotation(), -45);
    rt::Runtime& input = game().runtime();

    // The field's catch layer covers the whole stage above the cannon: a press on it aims the
    // crossbow, and the barrel does not follow the pointer.
    input.queuePointerDown(100, 200);
    frames(1);
    input.queuePointerMove(300, 200);
    frames(2);
    EXPECT_DOUBLE_EQ(cannon->movieDulo->rotation(), -45);
    EXPECT_TRUE(ClassArbalet::arrArb.at(0)->isAim);
    // Released on the crossbow: the aim is cancelled and the core stays queued.
    input.queuePointerUp(70, 380);
    frames(1);
    EXPECT_FALSE(ClassArbalet::arrArb.at(0)->isAim);

    // Its frame handler turns the barrel toward the pointer where the player holds it.
    input.queuePointerMove(300, 200);
    frames(1);
    rt::Event frame(rt::Event::ENTER_FRAME);
    cannon->rotateDulo(frame);
    EXPECT_NEAR(cannon->movieDulo->rotation(), 0, 1e-9);
    cannon->shoot();
    ASSERT_TRUE(cannon->objectBomb && cannon->objectBomb->body);
    EXPECT_GT(cannon->objectBomb->body->GetLinearVelocity().x, 0);
    EXPECT_FALSE(ClassArbalet::objectBomb) << "the cannon leaves the crossbow's core alone";
    EXPECT_FALSE(ClassArbalet::isEndCores);
}

// The play level in panel mode, as a build with isAutoSelect off plays it: cores chosen on the
// panel's buttons with the pointer, carried to the field and fired from the crossbow.
class PanelModeTest : public RatsPlay {
protected:
    void SetUp() override {
        RatsPlay::SetUp();
        ClassPlayLevel::isAutoSelect = false;
    }

    ClassBaseButCore& button(const char* letter) {
        for (const auto& b : level().panel->arrBtn)
            if (b->Litera == letter) return *b;
        throw std::runtime_error("no button");
    }
    // The pointer onto the button, a frame for the hover, then a press and release there.
    void choose(const char* letter) {
        rt::Point at = button(letter).localToGlobal({0, 0});
        game().runtime().queuePointerMove(at.x, at.y);
        frames(1);
        game().runtime().queueClick(at.x, at.y);
        frames(1);
    }
    // A press beside the crossbow, the pointer dragged to the aim and released there.
    void fire(const rt::Point& aim) {
        replay().setShots({Shot{frameNumber() + 1, {75, 380}, aim, 3}});
        frames(4);
    }
    ClassArbalet& crossbow() { return *ClassArbalet::arrArb.at(0); }
    std::shared_ptr<rt::DisplayObjectContainer> holder() {
        return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(crossbow().movie->getChildByName("mm"));
    }
};

TEST_F(PanelModeTest, TwoCoresChosenOnThePanelAreFiredAndWinTheLevel) {
    load(fixture("game/rats/play/levels/panel_stone_then_bomb.xml"));
    frames(1);
    ASSERT_TRUE(level().panel);
    EXPECT_EQ(level().panel->parent(), ClassLayers::spriteForShowCores.get());
    // The last core list counts ("bss"); no queue was read, so no core exists before a choice.
    EXPECT_EQ(button("s").count, 2);
    EXPECT_EQ(button("b").count, 1);
    EXPECT_FALSE(button("g").isflagOpen);
    EXPECT_TRUE(ClassBaseBomb::arrCores.empty());
    // A press on the field with nothing chosen does nothing.
    fire({300, 200});
    EXPECT_FALSE(crossbow().isAim);
    EXPECT_FALSE(ClassArbalet::objectBomb);

    choose("s");
    auto stone = level().coreFollowing;
    ASSERT_TRUE(std::dynamic_pointer_cast<ClassCoreStown>(stone));
    EXPECT_EQ(stone->parent(), ClassLayers::spriteForHint.get());
    EXPECT_FALSE(stone->mouseEnabled());
    EXPECT_EQ(stone->getPosition(), button("s").localToGlobal({0, 0})) << "its origin follows the pointer";
    EXPECT_EQ(button("s").count, 1);
    fire(aimAt(crossbow(), {300, 420}));
    EXPECT_FALSE(level().coreFollowing);
    EXPECT_EQ(ClassArbalet::objectBomb, stone) << "the very core chosen is fired";
    ASSERT_TRUE(stone->body);
    EXPECT_EQ(stone->parent(), ClassLayers::spriteForCores.get());
    EXPECT_FALSE(ClassArbalet::isEndCores);
    EXPECT_EQ(holder()->getChildIndex(stone.get()), -1);
    EXPECT_EQ(ClassBaseButCore::LastSelectedBtn, nullptr);

    choose("b");
    auto bomb = level().coreFollowing;
    ASSERT_TRUE(std::dynamic_pointer_cast<ClassCoreBomb>(bomb));
    EXPECT_FALSE(button("b").isflagOpen) << "the last bomb was taken";
    // The aim that sticks the bomb on the rat (the bomb_one_rat level's shot).
    fire({181.6, 268.4});
    EXPECT_EQ(ClassArbalet::objectBomb, bomb);
    ASSERT_TRUE(bomb->body);
    EXPECT_GT(bomb->body->GetLinearVelocity().x, 0);
    EXPECT_EQ(run({}, 600), ClassPlayLevel::LEVEL_WIN) << replay().summary();
}

TEST_F(PanelModeTest, ACoreGivenBackOrNotFiredReturnsToItsButton) {
    load(fixture("game/rats/play/levels/panel_stone_then_bomb.xml"));
    frames(1);
    // Chosen and chosen again: the button takes its core back and nothing follows the pointer.
    choose("s");
    ASSERT_TRUE(level().coreFollowing);
    EXPECT_EQ(button("s").count, 1);
    choose("s");
    EXPECT_FALSE(level().coreFollowing);
    EXPECT_EQ(button("s").count, 2);
    EXPECT_TRUE(ClassBaseBomb::arrCores.empty());
    // The last bomb chosen closes its button; the other kind next: the bomb is back, a stone follows.
    choose("b");
    EXPECT_FALSE(button("b").isflagOpen);
    choose("s");
    EXPECT_EQ(button("b").count, 1);
    EXPECT_EQ(button("s").count, 1);
    EXPECT_EQ(ClassBaseBomb::arrCores.size(), 1u);
    auto stone = level().coreFollowing;
    ASSERT_TRUE(std::dynamic_pointer_cast<ClassCoreStown>(stone));
    // Over an open button the core hides; off it, it shows again.
    rt::Point over = button("b").localToGlobal({0, 0});
    game().runtime().queuePointerMove(over.x, over.y);
    frames(1);
    EXPECT_FALSE(stone->visible());
    game().runtime().queuePointerMove(300, 200);
    frames(1);
    EXPECT_TRUE(stone->visible());
    // A cancelled aim (released on the crossbow): the stone goes back to its button.
    fire({75, 380});
    EXPECT_FALSE(crossbow().isAim);
    EXPECT_EQ(button("s").count, 2);
    EXPECT_TRUE(ClassBaseBomb::arrCores.empty()) << "the stone left every registry";
    EXPECT_EQ(holder()->getChildIndex(stone.get()), -1);
    EXPECT_FALSE(ClassArbalet::objectBomb);
    // With every core back on the panel nothing stops the level from being lost by standstill.
    EXPECT_EQ(run({}, 200), ClassPlayLevel::LEVEL_LOSE) << replay().summary();
}
