// The play level's pass: the first frame's four passes, the score countdown, the verdicts and
// their guards, the stillness counter and the keys; and what the level puts up when it is built.
#include "RatsPlayFixture.h"
#include "runtime/app/Runtime.h"
#include "src/PlayLevels/BaseLevels/ClassLayers.h"
#include "src/StructureGame/InterfaceGame/ClassHelpTextLevel.h"
#include "src/Tela/Hints/ClassControlHint.h"
#include "src/Tela/Hints/ClassHint.h"
#include "src/shell/ClassKeys.h"
#include "support/LevelObjects.h"

using PlayLevelTest = RatsPlay;

// With no rat alive the win comes in the very first frame, before the countdown has taken
// anything, so the full 1000 is recorded.
TEST_F(PlayLevelTest, ALevelWithoutRatsIsWonOnItsFirstFrame) {
    auto& l = load(level("", "s"));
    EXPECT_FALSE(l.isLevelWin || l.isLevelLose);
    frames(1);
    EXPECT_EQ(verdict(), ClassPlayLevel::LEVEL_WIN);
    EXPECT_EQ(replay().verdictFrame(), 1);
    EXPECT_EQ(replay().scoreAtVerdict(), 1000);
    EXPECT_TRUE(l.isLevelWin);
    EXPECT_FALSE(l.isLevelLose);
}

// A point is lost on every sixth pass. The first frame runs 4 and each later one runs 1, so the
// sixth pass falls in frame 3. After that, five frames change nothing and the sixth takes the next
// point.
TEST_F(PlayLevelTest, ScoreFirstDropsOnTheThirdFrameThenEverySixPasses) {
    auto& l = load(level(rat(600, 405), "s"));
    frames(1);
    EXPECT_EQ(l.pauseScore, 4) << "the first frame runs four passes";
    EXPECT_EQ(l.getScores(), 1000);
    frames(1);
    EXPECT_EQ(l.getScores(), 1000);
    frames(1);
    EXPECT_EQ(l.getScores(), 999);
    frames(5);
    EXPECT_EQ(l.getScores(), 999);
    frames(1);
    EXPECT_EQ(l.getScores(), 998);
    frames(6);
    EXPECT_EQ(l.getScores(), 997);
    EXPECT_EQ(countEvents(ClassPlayLevel::LEVEL_CHANGESCORE), 3);
}

TEST_F(PlayLevelTest, ScoreStopsOnceTheLastCoreIsFiredAndNeverGoesBelowZero) {
    auto& l = load(level(rat(600, 405), "s"));
    frames(3);
    // Setting the flag by hand stops the countdown without firing anything, so the stone stays
    // queued and the level stays open for the second half of the test.
    ClassArbalet::isEndCores = true;
    double held = l.getScores();
    frames(20);
    EXPECT_EQ(l.getScores(), held);
    ClassArbalet::isEndCores = false;
    // The next drop would give -0.5, which is held at 0. Twelve frames cover two drops, and
    // neither may send a score event.
    l.scores = 0.5;
    std::size_t seen = replay().events().size();
    frames(12);
    EXPECT_EQ(l.getScores(), 0);
    EXPECT_EQ(replay().events().size(), seen) << "a drop below zero sends nothing";
}

TEST_F(PlayLevelTest, SpentCoresAndStillnessLoseAfter51QuietPasses) {
    // No core at all: the registry of cores is empty from the start.
    auto& l = load(level(rat(600, 405), ""));
    frames(5);
    EXPECT_TRUE(verdict().empty());
    int quietFrames = 0;
    // The loop stops on the frame of the verdict, so the counter read below is the value that
    // caused the loss. The loss needs more than 50 quiet passes, that is 51.
    while (verdict().empty() && quietFrames < 200) {
        frames(1);
        ++quietFrames;
    }
    EXPECT_EQ(verdict(), ClassPlayLevel::LEVEL_LOSE);
    EXPECT_GT(l.timeStopObject, 50);
    EXPECT_TRUE(l.isStopAllLong);
    EXPECT_TRUE(l.isLevelLose);
    EXPECT_FALSE(l.isLevelWin);
}

TEST_F(PlayLevelTest, AQueuedCoreHoldsTheStillnessLossOff) {
    auto& l = load(level(rat(600, 405), "s"));
    // In 120 frames the counter goes far past 50, so only the core still in the queue can be
    // holding the loss back.
    frames(120);
    EXPECT_TRUE(l.isStopAllLong);
    EXPECT_FALSE(l.isLoseByStillness());
    EXPECT_TRUE(verdict().empty());
}

TEST_F(PlayLevelTest, StillnessCounterResetsWhenABodyMoves) {
    auto& l = load(level(rat(600, 405), "s"));
    // The level must first count as still for long, otherwise the reset checked at the end would
    // prove nothing.
    frames(80);
    EXPECT_TRUE(l.isStopAllLong);
    // A free box dropped from above moves for a while.
    auto box = ClassBaseGameObject::create<ClassLevelObject>("t_box_1");
    box->setPosition(300, 100);
    l.addChild(box);
    box->setOwnPhysicParam({1, 0.5, 0.3});
    box->init();
    // The box joins through the list of new objects, the same way a fired core does. Three frames
    // are enough for it to be taken in and to start falling.
    ClassBaseLevel::arrNewObjectGame.push_back(box);
    frames(3);
    EXPECT_FALSE(l.isStopAllLong);
    EXPECT_EQ(l.timeStopObject, 0);
}

TEST_F(PlayLevelTest, OneVerdictOnlyAndTheScoreGoesOnAfterIt) {
    auto& l = load(level("", "ss"));
    frames(1);
    ASSERT_EQ(verdict(), ClassPlayLevel::LEVEL_WIN);
    // Both verdicts are tried again after the win. Neither may send an event or change a flag, so
    // the sum of win and loss events stays at 1.
    l.setLose();
    l.setWin();
    EXPECT_EQ(countEvents(ClassPlayLevel::LEVEL_WIN) + countEvents(ClassPlayLevel::LEVEL_LOSE), 1);
    EXPECT_TRUE(l.isLevelWin) << "a second verdict changes nothing";
    EXPECT_FALSE(l.isLevelLose);
    double at = replay().scoreAtVerdict();
    // Twelve frames are two full rounds of the countdown, so the score must have dropped whatever
    // the pass count was at the verdict.
    frames(12);
    EXPECT_LT(l.getScores(), at) << "cores remain, so the countdown goes on under the result panel";
}

TEST_F(PlayLevelTest, ARatThatFallsOffTheFieldLosesTheLevel) {
    // Built without a floor, the level gives the rat nothing to stand on. A rat lost this way
    // counts as a loss, not as a kill, although a core is still queued.
    load(level(rat(600, 300), "s", false));
    EXPECT_EQ(run({}, 300), ClassPlayLevel::LEVEL_LOSE);
}

TEST_F(PlayLevelTest, RestartKeyActsOncePerLevel) {
    auto& l = load(level(rat(600, 405), "s"));
    frames(1);
    // The key goes down and is never released. The first answer turns isStartListenenKeys off, so
    // the frames that follow with the key still down send nothing more.
    game().runtime().queueKeyDown(ClassKeys::KEY_R);
    frames(3);
    EXPECT_EQ(countEvents(ClassPlayLevel::LEVEL_RESET), 1) << "held for three frames, sent once";
    EXPECT_EQ(countEvents(ClassPlayLevel::LEVEL_NEXT), 0);
    EXPECT_FALSE(l.isStartListenenKeys);
}

TEST_F(PlayLevelTest, TheDeveloperChordMovesOnWithoutAVerdict) {
    load(level(rat(600, 405), "s"));
    // Held past the screen's answer, which goes on to the next level.
    auto l = replay().level();
    frames(1);
    // The letter of the chord is set first, then the three modifiers and that letter are pressed
    // together before the next frame reads the keys.
    ClassKeys::setChordKeyCode(ClassKeys::KEY_E);
    for (std::uint32_t code : {ClassKeys::KEY_CTRL, ClassKeys::KEY_SHIFT, ClassKeys::KEY_ALT, ClassKeys::KEY_E})
        game().runtime().queueKeyDown(code);
    frames(2);
    EXPECT_EQ(countEvents(ClassPlayLevel::LEVEL_NEXT), 1);
    EXPECT_TRUE(verdict().empty());
    EXPECT_TRUE(l->isLevelWin) << "moving on counts as won";
    EXPECT_FALSE(l->isLevelLose);
}

TEST_F(PlayLevelTest, TheHelpTextStandsAboveTheDocumentsObjectsAndGoesFirstWithTheLevel) {
    auto& l = load(level(LevelObjects::body("t_box", 300, 200, 20, 20), "s"));
    auto help = l.objectHelpTextLevel;
    ASSERT_TRUE(help);
    auto box = LevelObjects::find<ClassBaseGameObject>("t_box");
    ASSERT_TRUE(box);
    // Child indices can be compared only under one parent, so both parents are asserted first. A
    // higher index is drawn on top: the text covers the box but stays under the score table and
    // the decor layer.
    ASSERT_EQ(box->parent(), &l) << "a kind without a layer stays on the level";
    ASSERT_EQ(help->parent(), &l);
    EXPECT_GT(l.getChildIndex(help.get()), l.getChildIndex(box.get()));
    EXPECT_LT(l.getChildIndex(help.get()), l.getChildIndex(l.sptiteForScoreTable.get()));
    EXPECT_LT(l.getChildIndex(help.get()), l.getChildIndex(ClassLayers::spriteForDecor.get()));
    // Started: its (empty) text is shown, outside the field.
    ASSERT_TRUE(help->movieText);
    EXPECT_TRUE(help->movieText->visible());
    EXPECT_EQ(help->movieText->x(), 1000);
    frames(10);
    // The level's teardown takes it off and destroys it (its clip is dropped).
    quit();
    EXPECT_EQ(help->parent(), nullptr);
    EXPECT_FALSE(help->movieText);
}

TEST_F(PlayLevelTest, AHintWithoutArtTakesNoPlaceInTheSequence) {
    // The hint without art comes first in the document. If it took a place in the sequence, it
    // would be the one shown first and the real hint would stay hidden.
    load(level(LevelObjects::body("pic_hint_none", 100, 100, 20, 20) + LevelObjects::body("pic_hint", 200, 100, 20, 20), "s"));
    ASSERT_FALSE(LevelObjects::find<ClassHint>("pic_hint_none")) << "no art: not built";
    auto hint = LevelObjects::find<ClassHint>("pic_hint");
    ASSERT_TRUE(hint);
    ASSERT_EQ(ClassControlHint::arrHints.size(), 1u);
    // The first hint of the sequence is shown when the level is built: the one with art.
    EXPECT_TRUE(hint->visible());
    // After these 27 frames the hint's fade-in has to be complete, with alpha at exactly 1.
    frames(7 + 20);
    EXPECT_EQ(hint->alpha(), 1);
}
