// Tutorial hints in sequence with their frame-counted fades, and the static hint picture.
#include "game/play/PlayFixture.h"

#include "src/Tela/Hints/ClassHint.h"

TEST_F(PlayFixture, HintsShowOneAfterAnotherWithTheirFades) {
    build(bodies(body("pic_hint", 10, 10, 20, 20) + body("pic_hint4", 50, 10, 20, 20)));
    auto first = find<ClassHint>("pic_hint");
    auto second = find<ClassHint>("pic_hint4");
    EXPECT_FALSE(first->movie->getChildByName("mark")->visible());
    EXPECT_FALSE(first->mouseEnabled());
    // The level's build showed the first: it waits 7 frames at opacity 0, then fades in for 20.
    EXPECT_TRUE(first->visible());
    EXPECT_FALSE(second->visible());
    step(7);
    EXPECT_EQ(first->alpha(), 0);
    step(19);
    EXPECT_LT(first->alpha(), 1);
    EXPECT_FALSE(first->movie->isPlaying());
    step(1);
    EXPECT_EQ(first->alpha(), 1);
    EXPECT_TRUE(first->movie->isPlaying());

    ClassControlHint::showNextHint();  // an aim: the second shows, the first fades out over 10 frames
    EXPECT_TRUE(second->visible());
    step(3);
    ClassControlHint::showNextHint();  // a shot: the last one goes and the sequence ends
    EXPECT_TRUE(ClassControlHint::isShowAll);
    step(1);
    EXPECT_FALSE(second->visible());  // hidden while still waiting: gone on the next frame
    step(5);
    EXPECT_TRUE(first->visible());
    step(1);
    EXPECT_FALSE(first->visible());
    EXPECT_FALSE(first->movie->isPlaying());
    ClassControlHint::showNextHint();
    EXPECT_FALSE(second->visible());
}

TEST_F(PlayFixture, LevelsWithoutHintsIgnoreTheSequence) {
    build("");
    EXPECT_TRUE(ClassControlHint::isShowAll);
    ClassControlHint::showNextHint();
    ClassControlHint::hideCurrentHint();
    EXPECT_EQ(ClassControlHint::numCurHint, 0);
}

TEST_F(PlayFixture, StaticHintFrameByLevelAndFadeOverUpdates) {
    const int table[][2] = {{1, 1}, {3, 2}, {7, 3}, {14, 4}, {22, 5}, {0, 1}, {2, 1}, {30, 1}};
    for (auto& row : table) EXPECT_EQ(ClassStatHint::frameForLevel(row[0]), row[1]) << row[0];

    build(bodies(body("statH", 10, 10, 20, 20)), "1", 7);
    auto hint = find<ClassStatHint>("statH");
    EXPECT_EQ(hint->movie->currentFrame(), 3);
    step();  // the first frame's four passes do not fade it before an aim
    EXPECT_EQ(hint->alpha(), 1);
    ClassStatHint::hide();
    ClassStatHint::hide();
    step(10);
    EXPECT_TRUE(hint->isLive);
    step();  // the 11th update takes it below 0
    EXPECT_FALSE(hint->isLive);
    step();
    EXPECT_TRUE(ClassStatHint::arrStatHint.empty());
}
