// Fire, the infection aura, the crumbs of an earth cut.
#include "game/rats/hazards/HazardFixture.h"

#include "src/PlayLevels/rats/tela/ClassFire.h"
#include "src/PlayLevels/rats/tela/ClassOskCh.h"
#include "src/PlayLevels/rats/tela/ClassZaraza.h"
#include "src/Tela/ClassOscolok.h"
#include "src/Tela/ClassZemlya.h"

TEST_F(HazardFixture, FireBurnsInItsLayerWithItsFlamePlaying) {
    build(bodies(body("t_fire", 200, 280, 60, 50) + body("t_fire", 400, 280, 120, 50, "rotation=\"90\"")));
    // The static list follows the document's order, so index 0 is the upright fire and index 1 the
    // turned one.
    ASSERT_EQ(ClassFire::arrFire.size(), 2u);
    auto fire = ClassFire::arrFire[0];
    EXPECT_EQ(fire->parent(), ClassLayers::spriteFire.get());
    auto flame = std::dynamic_pointer_cast<rt::MovieClip>(fire->movie->getChildByName("f"));
    ASSERT_TRUE(flame);
    EXPECT_EQ(flame->currentFrame(), 2);
    EXPECT_TRUE(flame->isPlaying());
    // The picture rectangle grows with the document's size and turns with its rotation.
    auto turned = ClassFire::arrFire[1];
    // The bounds are taken in the parent's space, where the rotation shows: 120 by 50 turned by 90
    // degrees is taller than wide.
    rt::Rectangle r = turned->getBounds(turned->parent());
    EXPECT_GT(r.height, r.width);
    // This point is 50 px below the placed one: beyond half the unturned height, 25, but within
    // half the turned length, 60.
    EXPECT_TRUE(r.contains(400, 330));
    quit();
    EXPECT_TRUE(ClassFire::arrFire.empty());
}

TEST_F(HazardFixture, AuraRegistersUntilDestroyed) {
    // No level is built here: creating the object is enough to register it, and destroy takes it
    // off the list again.
    auto area = ClassBaseGameObject::create<ClassZaraza>();
    ASSERT_TRUE(area->movie);
    EXPECT_EQ(area->movie->currentFrame(), 1);
    EXPECT_GT(area->width(), 40);
    ASSERT_EQ(ClassZaraza::arrZaraza.size(), 1u);
    area->destroy();
    EXPECT_TRUE(ClassZaraza::arrZaraza.empty());
}

TEST_F(HazardFixture, EarthCutLeavesSilentContactlessCrumbs) {
    build(bodies(body("t_zemlya1", 300, 300, 300, 20)));
    auto slab = find<ClassZemlya>("t_zemlya1");
    ASSERT_TRUE(slab);
    // A reference, not a copy, so it also sees what the cut appends to the queue.
    const auto& queued = ClassBaseLevel::arrNewObjectGame;
    // Remembering the old size limits the search below to objects queued by the cut.
    const std::size_t before = queued.size();
    slab->setEffectFromBomb({b2Vec2(10, 10)});
    std::shared_ptr<ClassOskCh> crumbs;
    for (std::size_t i = before; i < queued.size(); ++i)
        if (auto c = std::dynamic_pointer_cast<ClassOskCh>(queued[i])) crumbs = c;
    ASSERT_TRUE(crumbs);
    EXPECT_TRUE(crumbs->isBreak);
    EXPECT_TRUE(crumbs->isReadyToGiveFragments);
    EXPECT_FALSE(crumbs->isDynamic);
    EXPECT_FALSE(crumbs->shouldCollide(slab.get()));
    // The counter is static and shared, so it is compared with its earlier value rather than with
    // zero.
    int heard = ClassSteklo::countSoundBreak;
    crumbs->playSoundIfBreak();
    EXPECT_EQ(ClassSteklo::countSoundBreak, heard) << "crumbs break silently";
    // The next pass hands their pieces out as shards.
    frames(1);
    int shards = 0;
    // Shards are looked for among the level's live objects, not in the queue where the crumbs were
    // found. Their number is left open; one is enough.
    for (const auto& o : ClassBaseLevel::arrGameObjects)
        if (std::dynamic_pointer_cast<ClassOscolok>(o)) ++shards;
    EXPECT_GT(shards, 0);
}
