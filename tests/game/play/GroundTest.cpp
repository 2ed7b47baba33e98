// Ground pieces with their wood texture and outlines, hidden pieces, earth slabs and their cut.
#include "game/play/PlayFixture.h"

#include "runtime/display/Bitmap.h"
#include "src/PlayLevels/BaseLevels/ClassContactFilter.h"
#include "src/Tela/ClassContPol.h"
#include "src/Tela/ClassZemlya.h"

// Builds small levels of ground, pictures and earth slabs and checks what is shown, what collides
// and what a blast leaves. Pictures hide ground through setUnvisiblePol, which has to run before
// setTextureWithMask, because the mask is a snapshot of the pieces visible at that moment. A
// blasted slab queues its remains in arrNewObjectGame, and the next pass moves them into the
// level. Hiding a piece keeps its body and fixtures.
TEST_F(PlayFixture, SmallPiecesAreHiddenButStillCollide) {
    // A side of 5 hides a piece even when the other is 150, while 6 by 6 stays visible.
    build(bodies(body("t_pol", -5, -5, 5, 5, "friction=\"0.5\" strength=\"0.1\"") +
                 body("t_pol", 200, 200, 5, 150, "rotation=\"90\"") + body("t_pol", 300, 300, 6, 6)));
    auto anchor = find<ClassPol>("t_pol", 0);
    EXPECT_FALSE(anchor->visible());
    EXPECT_TRUE(anchor->body && anchor->body->GetFixtureList());
    EXPECT_FALSE(find<ClassPol>("t_pol", 1)->visible());  // 150 by 5 once turned
    EXPECT_TRUE(find<ClassPol>("t_pol", 2)->visible());
}

TEST_F(PlayFixture, StaticPicturesHideTheGroundTheyCover) {
    // Each piece has its own pictures. The last one covers x from 430 to 450, and its piece ends
    // at 420, so they miss each other by 10 pixels.
    build(bodies(body("t_pol", 100, 100, 40, 20) + body("t_pol", 200, 100, 40, 20) + body("t_pol", 300, 100, 40, 20) +
                 body("t_pol", 400, 100, 40, 20) + body("picStat12", 100, 100, 20, 20) +
                 body("picStat12", 200, 100, 20, 20) + body("picStat1", 200, 100, 20, 20) +
                 body("picStat14", 300, 100, 20, 20) + body("picStat1", 440, 100, 20, 20)));
    ClassStatPic::setUnvisiblePol();
    EXPECT_TRUE(find<ClassPol>("t_pol", 0)->visible());   // only an exempt picture
    EXPECT_FALSE(find<ClassPol>("t_pol", 1)->visible());  // an exempt and a counted one
    EXPECT_FALSE(find<ClassPol>("t_pol", 2)->visible());  // the upper picture counts too
    EXPECT_TRUE(find<ClassPol>("t_pol", 3)->visible());   // near, not overlapping
    EXPECT_EQ(find<ClassStatPic>("picStat14")->parent(), ClassLayers::spriteForSuperStatPic.get());
    EXPECT_EQ(find<ClassStatPic>("picStat1")->parent(), ClassLayers::spriteForStatPic.get());
}

TEST_F(PlayFixture, WoodTextureIsMaskedByTheGroundLayersSnapshot) {
    build(bodies(body("t_pol", -5, -5, 5, 5) + body("t_pol", 100, 100, 100, 20) + body("t_pol", 300, 100, 100, 20) +
                 body("picStat1", 300, 100, 20, 20)));
    ClassStatPic::setUnvisiblePol();
    ClassPol::setTextureWithMask();
    auto layer = ClassLayers::spriteForPol;
    // Three ground pieces, then the texture at index 3 and the mask holder at index 4.
    ASSERT_EQ(layer->numChildren(), 5);
    auto texture = layer->getChildAt(3);
    auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(layer->getChildAt(4));
    EXPECT_EQ(texture->className(), "derevo");
    ASSERT_TRUE(holder);
    EXPECT_EQ(texture->mask(), holder);
    auto snapshot = std::dynamic_pointer_cast<rt::Bitmap>(holder->getChildAt(0))->bitmapData();
    // The anchor at (-5, -5) makes the layer reach the corner, so the snapshot covers the field's
    // coordinates from (0, 0) on: the visible piece is opaque, the hidden one leaves a hole.
    EXPECT_EQ(snapshot->getPixel32(100, 100) >> 24, 0xFFu);
    // Shifting by 24 leaves the alpha byte of the pixel. This piece lies under picStat1, so it was
    // already hidden when the snapshot was taken.
    EXPECT_EQ(snapshot->getPixel32(300, 100) >> 24, 0u);
    EXPECT_EQ(snapshot->getPixel32(100, 300) >> 24, 0u);
    // The outline goes on hidden pieces as well: the list holds the anchor and the covered piece
    // too.
    for (const auto& piece : ClassPol::arrPols) {
        ASSERT_EQ(piece->filters().size(), 1u);
        auto glow = std::get<rt::GlowFilter>(piece->filters()[0]);
        EXPECT_EQ(glow.color, 0x60441Au);
        EXPECT_EQ(glow.strength, 10);
    }
}

TEST_F(PlayFixture, LevelThirteenOutlinesItsGroundDifferently) {
    // The last argument is the level number, which the fixture makes current before building; the
    // outline colour and strength depend on it.
    build(bodies(body("t_pol", 100, 100, 100, 20)), "1", 13);
    ClassPol::setTextureWithMask();
    auto glow = std::get<rt::GlowFilter>(ClassPol::arrPols[0]->filters()[0]);
    EXPECT_EQ(glow.color, 0x4A4A40u);
    EXPECT_EQ(glow.strength, 100);
}

TEST_F(PlayFixture, NoGroundNoTexture) {
    build(bodies(body("decor1", 100, 100, 20, 20)));
    ClassPol::setTextureWithMask();
    EXPECT_EQ(ClassLayers::spriteForPol->numChildren(), 0);
}

TEST_F(PlayFixture, EarthSlabCutLeavesTwoShorterSlabs) {
    // Both slabs are centred on x = 400 and 300 wide, so they reach from 250 to 550.
    build(bodies(body("t_zemlya1", 400, 300, 300, 30) + body("t_zemlya1", 400, 100, 300, 30)));
    auto slab = find<ClassZemlya>("t_zemlya1", 0);
    EXPECT_NEAR(slab->width(), 300, 0.5);
    // The width of 300 does not come from stretching the 100-wide art, whose clip stays fully
    // transparent.
    EXPECT_EQ(slab->scaleX(), 1);
    EXPECT_EQ(slab->movie->alpha(), 0);
    EXPECT_EQ(slab->filters().size(), 2u);  // glow and shadow together
    slab->setEffectFromBomb({b2Vec2(400 / 30.0f, 10)});
    slab->setEffectFromBomb({b2Vec2(380 / 30.0f, 10)});  // a second blast in the same pass: ignored
    ASSERT_EQ(ClassBaseLevel::arrNewObjectGame.size(), 2u);
    auto left = std::dynamic_pointer_cast<ClassZemlya>(ClassBaseLevel::arrNewObjectGame[0]);
    auto right = std::dynamic_pointer_cast<ClassZemlya>(ClassBaseLevel::arrNewObjectGame[1]);
    // The blast at 400 removes 45 pixels to each side. The left piece runs from 250 to 355: width
    // 105, centre 302.5.
    EXPECT_NEAR(left->width(), 105, 0.5);
    EXPECT_NEAR(left->x(), 302.5, 1e-3);
    EXPECT_EQ(left->smesch, 0);
    EXPECT_NEAR(right->width(), 105, 0.5);
    EXPECT_NEAR(right->x(), 497.5, 1e-3);
    // The right piece starts at 445, which is 195 from the old slab's left edge at 250; smesch
    // carries that distance, and it is 0 for the left piece.
    EXPECT_NEAR(right->smesch, 195, 1e-3);  // the contact point comes in single precision
    EXPECT_EQ(right->body->GetType(), b2_staticBody);
    EXPECT_FALSE(slab->isLive);

    auto other = find<ClassZemlya>("t_zemlya1", 1);
    // A blast at 300 would leave 250 to 255 on the left, which is dropped. The right piece runs
    // from 345 to 550: width 205, centre 447.5, and 345 - 250 = 95.
    other->setEffectFromBomb({b2Vec2(300 / 30.0f, 10)});
    ASSERT_EQ(ClassBaseLevel::arrNewObjectGame.size(), 3u);  // no left piece of width 5
    auto only = std::dynamic_pointer_cast<ClassZemlya>(ClassBaseLevel::arrNewObjectGame[2]);
    EXPECT_NEAR(only->width(), 205, 0.5);
    EXPECT_NEAR(only->x(), 447.5, 1e-3);
    EXPECT_NEAR(only->smesch, 95, 1e-3);
    step();
    // Two cut slabs leave and three queued pieces join: 2 - 2 + 3 = 3.
    EXPECT_EQ(ClassBaseLevel::arrGameObjects.size(), 3u);
}

TEST_F(PlayFixture, GroundContourTouchesOnlyGround) {
    build(bodies(body("t_pol", 100, 100, 40, 20) + body("t_box", 200, 100, 20, 20)));
    auto contour = ClassBaseGameObject::create<ClassContPol>("t_box");
    EXPECT_FALSE(contour->visible());
    EXPECT_TRUE(contour->shouldCollide(find<ClassPol>("t_pol").get()));
    // Objects stand in document order, so index 1 is the box.
    EXPECT_FALSE(contour->shouldCollide(static_cast<ClassBaseBody*>(ClassBaseLevel::arrGameObjects[1].get())));
    // The contour was never listed in the level, so the level's teardown would not destroy it;
    // this has to happen before the fixture checks its registries.
    contour->destroy();
}
