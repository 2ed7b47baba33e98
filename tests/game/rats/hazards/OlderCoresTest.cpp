// The older projectiles that only a hand-made document places ("coreBomb", "roll"), the rules a
// level body has for sensors and for the older bomb, and the optional impact sound of breakable
// bodies, none of which the built-in levels use.
#include "game/rats/hazards/HazardFixture.h"

#include <algorithm>

#include "runtime/core/Trace.h"
#include "src/PlayLevels/rats/cores/ClassBombCore.h"
#include "src/PlayLevels/rats/cores/ClassStrikeCore.h"
#include "src/PlayLevels/rats/tela/ClassDoska.h"
#include "src/PlayLevels/rats/tela/ClassMetal.h"
#include "src/PlayLevels/rats/tela/ClassSensor.h"
#include "src/shell/ClassSoundCompleted.h"
#include "src/shell/ControlSounds.h"

namespace {
const std::string kFloor = R"(<body name="t_pol" width="700" height="40" x="345" y="440" friction="0.5"/>)";

int linesOf(const rt::TraceCapture& traces, const std::string& line) {
    return int(std::count(traces.lines().begin(), traces.lines().end(), line));
}
}  // namespace

TEST_F(HazardFixture, OlderBombFallingOnABoardBlastsItWithItsSensorAndPushesMetalAway) {
    // Dropped from high enough that its first pause of 30 updates is over when it lands.
    build(bodies(kFloor + body("t_box_1", 290, 405, 60, 30, "density=\"1\"") + body("t_metal", 337, 405, 30, 30, "density=\"1\"") +
                 body("coreBomb", 318, -300, 22, 24, "density=\"0.5\"")));
    auto bomb = find<ClassBombCore>("coreBomb");
    auto board = find<ClassDoska>("t_box_1");
    auto metal = find<ClassMetal>("t_metal");
    ASSERT_TRUE(bomb && board && metal);
    ASSERT_TRUE(bomb->blast);
    EXPECT_FALSE(bomb->blast->visible());
    rt::TraceCapture traces;
    while (!bomb->isBlast && frameNumber() < 120) frames(1);
    ASSERT_TRUE(bomb->isBlast) << "it never went off";
    EXPECT_LT(bomb->pauseFirstContact, 0);
    // The blast: the sensor stood at the bomb, the world stepped once more, the bomb's body is gone.
    ASSERT_TRUE(bomb->sensor);
    EXPECT_EQ(bomb->sensor->userData, "bomb");
    EXPECT_NEAR(bomb->sensor->width(), bomb->width() * 1.3, 0.5);
    EXPECT_FALSE(bomb->body);
    EXPECT_FALSE(bomb->movie->visible());
    EXPECT_TRUE(bomb->blast->visible());
    EXPECT_EQ(bomb->blast->parent(), bomb->parent());
    EXPECT_EQ(bomb->blast->x(), bomb->pointBlast.x);
    EXPECT_EQ(linesOf(traces, "!NO SOUND yaBomb"), 1);
    EXPECT_TRUE(board->isBreak) << "the sensor breaks a level body";
    EXPECT_FALSE(metal->isBreak) << "but never metal";
    ASSERT_TRUE(metal->body);
    EXPECT_GT(metal->body->GetLinearVelocity().x, 0.3) << "pushed away from the sensor";
    frames(1);
    EXPECT_FALSE(bomb->sensor) << "the sensor goes in the next update";
    EXPECT_TRUE(board->isCrash) << "the board gave its shards";
    frames(bomb->blast->totalFrames());
    EXPECT_FALSE(find<ClassBombCore>("coreBomb")) << "the bomb ends with its blast";
    EXPECT_TRUE(find<ClassMetal>("t_metal"));
}

TEST_F(HazardFixture, OlderBombPlacedRestsButAFiredOneBreaksWhatItTouchesOnceItsPauseIsOver) {
    build(bodies(kFloor + body("t_box_1", 200, 405, 60, 30) + body("coreBomb", 200, 378, 22, 24, "density=\"0.5\"") +
                 body("t_metal", 500, 405, 60, 30) + body("coreBomb", 500, 378, 22, 24, "density=\"0.5\"")));
    auto onBoard = find<ClassBombCore>("coreBomb"), onMetal = find<ClassBombCore>("coreBomb", 1);
    auto board = find<ClassDoska>("t_box_1");
    auto metal = find<ClassMetal>("t_metal");
    ASSERT_TRUE(onBoard && onMetal && board && metal);
    // Placed on the level: it touched down during its pause and lies there for good.
    frames(60);
    EXPECT_LT(onBoard->pauseFirstContact, 0);
    EXPECT_FALSE(board->isBreak);
    EXPECT_FALSE(onBoard->isBlast);
    // Once it counts as fired, the next solved contact breaks a level body; metal stays whole.
    onBoard->isOnLevel = onMetal->isOnLevel = false;
    frames(1);
    EXPECT_TRUE(board->isBreak);
    EXPECT_FALSE(metal->isBreak);
    EXPECT_FALSE(onBoard->isBlast) << "no contact began: no blast";
}

TEST_F(HazardFixture, OlderBallAsksForEachMaterialsSoundOnceAndWithItsTimerFadesAfterTwoHundredUpdates) {
    build(bodies(kFloor + body("t_metal", 150, 405, 60, 30) + body("t_box_1", 350, 405, 60, 30) +
                 body("roll", 150, 300, 24, 24, "density=\"6\"") + body("roll", 350, 300, 24, 24, "density=\"6\"") +
                 body("roll", 550, 300, 24, 24, "density=\"6\"")));
    auto onGround = find<ClassStrikeCore>("roll", 2);
    ASSERT_TRUE(onGround);
    onGround->isAllowTimer = true;
    rt::TraceCapture traces;
    while (!onGround->isFirstContact && frameNumber() < 60) frames(1);
    ASSERT_TRUE(onGround->isFirstContact);
    ASSERT_GT(frameNumber(), 1) << "the first contact came after the first frame's four updates";
    // That frame's update was the first after the contact; it waits until its 200th.
    frames(199);
    EXPECT_EQ(onGround->alpha(), 1);
    frames(1);
    EXPECT_NEAR(onGround->alpha(), 0.92, 1e-9);
    frames(12);
    EXPECT_TRUE(find<ClassStrikeCore>("roll", 2)) << "still listed at the 13th fade update";
    frames(1);
    EXPECT_FALSE(find<ClassStrikeCore>("roll", 2));
    // The others keep their life; each ball asked once for the sound of what it met.
    EXPECT_EQ(find<ClassStrikeCore>("roll", 1)->alpha(), 1);
    EXPECT_EQ(linesOf(traces, "!NO SOUND yadro"), 1);
    EXPECT_EQ(linesOf(traces, "!NO SOUND derevo"), 1);
    EXPECT_EQ(linesOf(traces, "!NO SOUND beton"), 1);
}

TEST_F(HazardFixture, ImpactSoundPlaysInTheStepAtTheImpulsesVolumeThenWaitsItsPause) {
    build(bodies(body("t_box_1", 300, 200, 60, 30, "density=\"0\"")));
    auto board = find<ClassDoska>("t_box_1");
    ASSERT_TRUE(board);
    auto effect = ControlSounds::registeredEffect("fire");
    ASSERT_TRUE(effect);
    board->setSoundsProperties("fire", 9, 0.5, 1, 10);
    auto volumeAfterHit = [&](float impulse) {
        hit(*board, impulse);
        return effect->getIsSoundPlay() ? effect->curVolume() : 0.0;
    };
    // Silent for its first ten updates (the first frame runs four).
    frames(7);
    EXPECT_EQ(volumeAfterHit(4.5f), 0);
    frames(1);
    // From the eleventh on: at once, inside the contact, loud as the impulse is of the loud one.
    EXPECT_DOUBLE_EQ(volumeAfterHit(4.5f), 0.5);
    EXPECT_DOUBLE_EQ(volumeAfterHit(9), 0.5) << "pending: no second sound";
    frames(11);
    EXPECT_DOUBLE_EQ(volumeAfterHit(9), 0.5) << "the pause lasts 12 updates";
    frames(1);
    EXPECT_DOUBLE_EQ(volumeAfterHit(0.5f), 0.5) << "not above the quiet impulse";
    EXPECT_DOUBLE_EQ(volumeAfterHit(20), 1) << "at most the full volume";
}
