// Glass, wood, walls and metal: thresholds, cracks, the blast, break sounds and the jar splash.
#include "game/rats/hazards/HazardFixture.h"

#include "src/PlayLevels/rats/cores/ClassCoreGaz.h"
#include "src/PlayLevels/rats/cores/ClassCoreStown.h"
#include "src/PlayLevels/rats/tela/ClassDerevThings.h"
#include "src/PlayLevels/rats/tela/ClassKnifes.h"
#include "src/PlayLevels/rats/tela/ClassLyap.h"
#include "src/PlayLevels/rats/tela/ClassMetal.h"
#include "src/PlayLevels/rats/tela/ClassStakan.h"
#include "src/PlayLevels/rats/tela/ClassSteklLyap.h"
#include "src/PlayLevels/rats/tela/ClassStena.h"
#include "src/PlayLevels/rats/tela/ClassStopSmoke.h"

namespace {
// Holds no strength, so a test that needs one appends it with a leading space; a body left without
// it follows its type's default rules.
const std::string kStatic = "density=\"0\" friction=\"0.5\" restitution=\"0.1\"";
}

// Updates are called directly instead of running frames, so the countdown is counted exactly and
// no world step adds a contact of its own.
TEST_F(HazardFixture, GlassJarCracksThenWeakensAfterTheCountdown) {
    build(bodies(body("t_stak", 200, 200, 40, 60, kStatic + " strength=\"6\"")));
    auto jar = find<ClassStakan>("t_stak");
    ASSERT_TRUE(jar);
    ASSERT_EQ(ClassStakan::arrStakan.size(), 1u);

    hit(*jar, 3);  // exactly half: nothing
    EXPECT_FALSE(jar->isCrack);
    // With strength 6 a crack needs more than 6 / 2 = 3, so this is the smallest step over the
    // limit and still far from breaking.
    hit(*jar, 3.01f);
    EXPECT_TRUE(jar->isCrack);
    EXPECT_EQ(jar->movie->currentFrame(), 3);
    // For 41 updates only the full strength breaks it.
    for (int i = 0; i < 41; ++i) jar->update();
    // 5.9 is under the full strength of 6 but far over the later limit of 6 / 12 = 0.5, so
    // surviving it proves the weakening has not started yet.
    hit(*jar, 5.9f);
    EXPECT_FALSE(jar->isBreak);
    jar->update();  // the 42nd: a twelfth of the strength from now on
    // Just over 0.5, an impulse that would not even have cracked the fresh jar.
    hit(*jar, 0.51f);
    EXPECT_TRUE(jar->isBreak);
}

TEST_F(HazardFixture, GlassImpactsByPartner) {
    build(bodies(body("t_stak", 100, 200, 40, 60, kStatic + " strength=\"20\"") +
                 body("t_stak1", 200, 200, 40, 60, kStatic + " strength=\"20\"") +
                 body("t_stak2", 300, 200, 40, 60, kStatic)));
    // The two cores are made by hand and serve only as contact partners, so the test also destroys
    // them itself at the end.
    auto stone = ClassBaseGameObject::create<ClassCoreStown>();
    auto gas = ClassBaseGameObject::create<ClassCoreGaz>();

    auto a = find<ClassStakan>("t_stak");
    // 1.5 is far below half of the strength 20, so only the rule for stones can explain the break.
    hit(*a, 1.5f, stone.get());  // a stone breaks any glass above 1
    EXPECT_TRUE(a->isBreak);

    auto b = find<ClassStakan>("t_stak1");
    // 25 times the jar's strength, yet the kind of partner decides before the impulse is compared.
    hit(*b, 500, gas.get());  // other cores never break or crack glass
    EXPECT_FALSE(b->isBreak);
    EXPECT_FALSE(b->isCrack);
    // No partner is passed here. 25 exceeds 20, so uncracked glass breaks at once, without going
    // through the cracked state.
    hit(*b, 25);  // anything else by the strength
    EXPECT_TRUE(b->isBreak);

    auto c = find<ClassStakan>("t_stak2");  // no strength: only a stone or a blast
    hit(*c, 1e6f);
    EXPECT_FALSE(c->isBreak);
    EXPECT_FALSE(c->isCrack);
    c->setEffectFromBomb({b2Vec2(0, 0)});
    EXPECT_TRUE(c->isBreak);

    stone->destroy();
    gas->destroy();
}

TEST_F(HazardFixture, GlassBreakSoundsCycleForTheWholeRun) {
    // The counter is static and outlives a level, so it is reset to keep the expected sequence
    // independent of tests that ran earlier.
    ClassSteklo::countSoundBreak = 0;
    build(bodies(body("t_stak", 100, 200, 40, 60, kStatic)));
    auto jar = find<ClassStakan>("t_stak");
    std::vector<int> heard;
    // Five calls are needed to see the wrap: from 0 the counter goes to 2, 3, 4 and 5, and the
    // fifth call brings it back to 2.
    for (int i = 0; i < 5; ++i) {
        jar->playSoundIfBreak();
        heard.push_back(ClassSteklo::countSoundBreak);
    }
    EXPECT_EQ(heard, (std::vector<int>{2, 3, 4, 5, 2}));
}

TEST_F(HazardFixture, PickleJarSplashesOnce) {
    build(bodies(body("t_bankOgur", 200, 200, 40, 60, kStatic + " strength=\"5\"")));
    auto jar = find<ClassSteklLyap>("t_bankOgur");
    ASSERT_TRUE(jar);
    // Held by reference so that objects queued later show up in it; the size is noted first
    // because building the level may already have queued some.
    const auto& queued = ClassBaseLevel::arrNewObjectGame;
    const std::size_t before = queued.size();
    hit(*jar, 6);
    // The hit of 6 has already broken the jar of strength 5; this second break must not queue
    // another splash.
    jar->setBreak();
    std::shared_ptr<ClassLyap> splash;
    int splashes = 0;
    for (std::size_t i = before; i < queued.size(); ++i)
        if (auto s = std::dynamic_pointer_cast<ClassLyap>(queued[i])) {
            splash = s;
            ++splashes;
        }
    ASSERT_EQ(splashes, 1);
    EXPECT_EQ(splash->x(), jar->x());
    EXPECT_EQ(splash->parent(), jar->parent());
    // It plays once through: dead in the update that shows its last frame.
    int updates = 0;
    // No frames run here, so the clip is advanced by hand before each update. Starting on frame 1,
    // a clip of 10 frames would need 9 updates; the cap of 100 stops the loop if the splash never
    // ends.
    while (splash->isLive && updates < 100) {
        splash->movie->nextFrame();
        splash->update();
        ++updates;
    }
    EXPECT_EQ(splash->movie->currentFrame(), splash->movie->totalFrames());
    EXPECT_EQ(updates, splash->movie->totalFrames() - 1);
}

TEST_F(HazardFixture, WoodWallAndMetalThresholds) {
    build(bodies(body("t_box_1", 100, 100, 80, 20, kStatic) + body("t_doska", 200, 100, 80, 20, kStatic) +
                 body("t_stena", 300, 100, 20, 100, kStatic) + body("t_metal", 400, 100, 80, 20, kStatic) +
                 body("t_metalC", 500, 100, 5, 40, kStatic)));
    auto board = find<ClassDoska>("t_box_1");
    auto thing = find<ClassDerevThings>("t_doska");
    auto wall = find<ClassStena>("t_stena");
    auto metal = find<ClassMetal>("t_metal");
    ASSERT_TRUE(board && thing && wall && metal);

    // The limits are strict: exactly 500 leaves the board whole, and exactly 100 does the same for
    // the other wooden piece below.
    hit(*board, 500);
    EXPECT_FALSE(board->isBreak);
    hit(*board, 500.5f);
    EXPECT_TRUE(board->isBreak);
    hit(*thing, 100);
    EXPECT_FALSE(thing->isBreak);
    hit(*thing, 100.5f);
    EXPECT_TRUE(thing->isBreak);

    // The same impulse that broke the board only cracks the wall, because a wall has to be cracked
    // by one hit before another can break it.
    hit(*wall, 500.5f);  // crack (frame 2), then it breaks above 500
    EXPECT_TRUE(wall->isCrack);
    EXPECT_FALSE(wall->isBreak);
    EXPECT_EQ(wall->movie->currentFrame(), 2);
    hit(*wall, 501);
    EXPECT_TRUE(wall->isBreak);

    // Neither a huge impulse nor a blast may set either of the break flags on metal.
    hit(*metal, 1e9f);
    metal->setEffectFromBomb({b2Vec2(0, 0)});
    EXPECT_FALSE(metal->isBreak);
    EXPECT_FALSE(metal->isBreakFromSensor);

    // A strip 5 pixels wide is hidden but keeps its fixtures.
    auto strip = find<ClassMetal>("t_metalC");
    EXPECT_FALSE(strip->visible());
    ASSERT_TRUE(strip->body);
    EXPECT_NE(strip->body->GetFixtureList(), nullptr);
}

TEST_F(HazardFixture, BlastBreaksWoodButNotWalls) {
    build(bodies(body("t_box_1", 100, 100, 80, 20, kStatic) + body("t_doska", 200, 100, 80, 20, kStatic) +
                 body("t_stena", 300, 100, 20, 100, kStatic)));
    // All three bodies get the same blast point, so a different outcome can only come from the
    // material.
    std::vector<b2Vec2> at{b2Vec2(0, 0)};
    find<ClassDoska>("t_box_1")->setEffectFromBomb(at);
    find<ClassDerevThings>("t_doska")->setEffectFromBomb(at);
    find<ClassStena>("t_stena")->setEffectFromBomb(at);
    // No frame has run since the blast, so the broken bodies can still be looked up by name.
    EXPECT_TRUE(find<ClassDoska>("t_box_1")->isBreak);
    EXPECT_TRUE(find<ClassDerevThings>("t_doska")->isBreak);
    EXPECT_FALSE(find<ClassStena>("t_stena")->isBreak);
}

TEST_F(HazardFixture, RegistriesAndTheInvisibleBarrier) {
    build(bodies(body("t_knife", 100, 100, 60, 10, kStatic) + body("t_stopSmoke", 200, 100, 60, 60, "density=\"1\"") +
                 body("t_kryshka", 300, 100, 60, 10, kStatic)));
    // Building the level fills this static list; the size is asserted first because the barrier
    // check below indexes it.
    ASSERT_EQ(ClassKnifes::arrKnifes.size(), 1u);
    auto barrier = find<ClassStopSmoke>("t_stopSmoke");
    ASSERT_TRUE(barrier);
    EXPECT_FALSE(barrier->visible());
    EXPECT_FALSE(barrier->shouldCollide(ClassKnifes::arrKnifes[0].get()));
    EXPECT_TRUE(find<ClassMetal>("t_kryshka")->isLid());
    // Leaving the level has to empty the static lists, or the next level would start with objects
    // of this one.
    quit();
    EXPECT_TRUE(ClassKnifes::arrKnifes.empty());
    EXPECT_TRUE(ClassStakan::arrStakan.empty());
}
