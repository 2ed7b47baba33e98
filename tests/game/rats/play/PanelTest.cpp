// The cannon and the core panel, which the built-in game never reaches.
#include "RatsPlayFixture.h"
#include "runtime/app/Runtime.h"
#include "runtime/display/Stage.h"
#include "src/PlayLevels/rats/Panel/ClassPanel.h"
#include "src/PlayLevels/rats/Panel/ClassPushka.h"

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
