// The game object base: placement from a body element, effects, the fade, layers and teardown.
#include "game/play/PlayFixture.h"

#include "src/Tela/ClassBox.h"
#include "src/Tela/ClassDecor.h"
#include "src/Tela/ClassPart.h"
#include "src/shell/GameRandom.h"

#include <algorithm>

namespace {
// Creates objects straight from the fixture's art, or through a level where layers and document
// order matter, and checks what the base class does to their transform, filters, opacity and
// parent. The expected scales follow from the art's size in the fixture. The helper wraps
// attributes into a one-element document and dereferences the parse result, so the text given to
// it must be well-formed. The frame number of ClassPart and the random sequence are shared static
// state, which the tests set before creating what reads it.
rt::XmlDocument element(const std::string& attrs) { return *rt::XmlDocument::parse("<body " + attrs + "/>"); }
}  // namespace

TEST_F(PlayFixture, PlacementFromTheBodyElement) {
    auto empty = ClassBaseGameObject::create<ClassBaseGameObject>("");
    EXPECT_EQ(empty->movie, nullptr);
    EXPECT_EQ(empty->numChildren(), 0);

    auto o = ClassBaseGameObject::create<ClassBaseGameObject>("t_box");  // art 20 by 20
    o->setOptions(element(R"(x="7" y="-3" width="40" height="10" rotation="90")").root());
    // The scale is the wanted size over the art's size: 40 / 20 = 2 and 10 / 20 = 0.5.
    EXPECT_EQ(o->tempScaleX, 2);
    EXPECT_EQ(o->tempScaleY, 0.5);
    EXPECT_NEAR(o->scaleX(), 2, 1e-9);  // turned after scaling: the scales stay
    EXPECT_NEAR(o->scaleY(), 0.5, 1e-9);
    EXPECT_NEAR(o->rotation(), 90, 1e-9);
    EXPECT_EQ(o->getPosition(), (rt::Point{7, -3}));
    o->setPosition(1, 2);
    // Zero width, height and rotation leave the current scale and turn alone here.
    o->setPosition(3, 4, 0, 0, 0);
    EXPECT_NEAR(o->rotation(), 90, 1e-9);
    EXPECT_NEAR(o->scaleX(), 2, 1e-9);

    // Missing values read 0; text that is no number leaves a sane object.
    o->setOptions(element(R"(x="abc" width="" height="20")").root());
    // Unlike the zeros passed to setPosition, a rotation missing from the element does reset the
    // earlier 90 degrees.
    EXPECT_EQ(o->rotation(), 0);
}

TEST_F(PlayFixture, ShadowGlowAndTheirOrder) {
    auto o = ClassBaseGameObject::create<ClassBaseGameObject>("t_box");
    o->setShad();
    o->setLight(10, 0xFFFFFF, 10, 0.5);
    // The glow takes the shadow's place in the list instead of joining it, so clearing the glow
    // later leaves nothing.
    ASSERT_EQ(o->filters().size(), 1u);
    EXPECT_EQ(std::get<rt::GlowFilter>(o->filters()[0]).alpha, 0.5);
    o->setLight(1);  // a second glow while one is on changes nothing
    EXPECT_EQ(std::get<rt::GlowFilter>(o->filters()[0]).blurX, 10);
    o->clearLight();
    EXPECT_TRUE(o->filters().empty());

    auto s = ClassBaseGameObject::create<ClassBaseGameObject>("t_box");
    s->setShad();
    s->clearLight();  // no glow was on: the shadow stays
    ASSERT_EQ(s->filters().size(), 1u);
    EXPECT_EQ(std::get<rt::DropShadowFilter>(s->filters()[0]).color, 0x333333u);
    s->destroy();
    s->setLight();  // after destroy: nothing
    // The one filter left is the shadow: destroy does not empty the filter list, and the late glow
    // did not replace it.
    EXPECT_EQ(s->filters().size(), 1u);
    o->destroy();
}

TEST_F(PlayFixture, FadeEndsTheObjectOnlyBelowZero) {
    auto o = ClassBaseGameObject::create<ClassBaseGameObject>("t_box");
    // Four steps of 0.25 bring the opacity from 1 to 0, which is not yet the end; the fifth goes
    // to -0.25 and ends the object.
    o->setLowAlpha(true, 0.25);
    for (int i = 0; i < 4; ++i) o->update();
    EXPECT_NEAR(o->alpha(), 0, 1e-12);
    EXPECT_TRUE(o->isLive);
    o->update();
    EXPECT_FALSE(o->isLive);
    auto keep = ClassBaseGameObject::create<ClassBaseGameObject>("t_box");
    // With false the fade runs on without ending the object: four steps of 0.5 take it from 1 to
    // -1.
    keep->setLowAlpha(false, 0.5);
    for (int i = 0; i < 4; ++i) keep->update();
    EXPECT_TRUE(keep->isLive);
    EXPECT_LT(keep->alpha(), 0);  // alpha is not clamped
}

TEST_F(PlayFixture, InitMovesIntoTheLayerOnceAndDestroyEmptiesTheObject) {
    TestLevel& l = build("");
    auto o = ClassBaseGameObject::create<ClassBaseGameObject>("t_box");
    o->setParentSprite(ClassLayers::spriteForThings);
    l.addChild(o);
    o->init();
    EXPECT_EQ(o->parent(), ClassLayers::spriteForThings.get());
    EXPECT_TRUE(o->cacheAsBitmap());
    // Putting the object back into the level shows that the move happens once: a second init
    // leaves it there.
    l.addChild(o);
    o->init();
    EXPECT_EQ(o->parent(), &l);
    o->destroy();
    EXPECT_EQ(o->parent(), &l);
    EXPECT_EQ(o->numChildren(), 0);
    EXPECT_FALSE(o->isLive);
    o->destroy();  // twice is harmless
}

TEST_F(PlayFixture, DecorationsPickOneOfTwoLooksByTheGamesChance) {
    // Each decoration draws one number at init: above 0.5 shows the second look.
    constexpr int kDecorations = 12;
    GameRandom::seed(7);
    std::vector<int> expected;
    for (int i = 0; i < kDecorations; ++i) expected.push_back(GameRandom::next() > 0.5 ? 2 : 1);
    // Without both looks among the expected values, a decoration stuck on one frame could pass.
    ASSERT_TRUE(std::count(expected.begin(), expected.end(), 1) && std::count(expected.begin(), expected.end(), 2))
        << "the seed shows both looks";
    // Seeding again replays the numbers counted above. This works as long as nothing else draws
    // between here and the decorations' init, which must run in document order.
    GameRandom::seed(7);
    std::string decorations;
    for (int i = 0; i < kDecorations; ++i) decorations += body("decor1", 10 + 30 * i, 10, 20, 20);
    build(bodies(decorations));
    for (int i = 0; i < kDecorations; ++i) {
        auto look = std::dynamic_pointer_cast<rt::MovieClip>(find<ClassDecor>("decor1", i)->movie->getChildAt(0));
        ASSERT_TRUE(look);
        EXPECT_EQ(look->currentFrame(), expected[std::size_t(i)]) << i;
        EXPECT_FALSE(look->isPlaying());
    }
}

TEST_F(PlayFixture, PartClipsShowTheSharedFrame) {
    ClassPart::numFrame = 2;
    auto a = ClassBaseGameObject::create<ClassBaseGameObject>("t_box_parts");
    // The frame is taken when the clip is created, so changing it now affects b and leaves a on
    // frame 2.
    ClassPart::numFrame = 1;
    auto b = ClassBaseGameObject::create<ClassBaseGameObject>("t_box_parts");
    auto headA = std::dynamic_pointer_cast<rt::MovieClip>(a->movie->getChildByName("head"));
    auto headB = std::dynamic_pointer_cast<rt::MovieClip>(b->movie->getChildByName("head"));
    ASSERT_TRUE(headA && headB);
    EXPECT_EQ(headA->currentFrame(), 2);
    EXPECT_EQ(headB->currentFrame(), 1);
    EXPECT_FALSE(headA->isPlaying());
    // The static outlives the test, so it is put back for those that follow.
    ClassPart::numFrame = 0;
}
