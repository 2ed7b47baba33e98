/*
 * Exercises the game's sound control on a silent mixer. Registered effects and music are looked up
 * by name and have one voice each, while sounds loaded on demand get a fresh object per call and
 * belong to the caller. The sound and music switches, the last music request and the
 * frame-by-frame volume ramps are shared static state, so the order of calls inside a test
 * matters. Much of the checking goes through channel identity, the count of playing sounds and
 * captured traces.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SoundFixture.h"
#include "runtime/core/Trace.h"
#include "runtime/services/SoundChannel.h"
#include "src/shell/ButtonsCkick.h"
#include "src/shell/ClassSoundCompleted.h"

using CS = ControlSounds;

TEST(ControlSoundsStartUp, RegistryIsReadyOnlyAfterTheLibraryCompletes) {
    installGameData();
    rt::SoundMixer::open(rt::SoundMixer::Mode::Silent);
    // init() only starts the loading, and its completion arrives through the main queue. Until the
    // queue has run, isReady is false and the registry must not be relied on.
    CS::init();
    EXPECT_FALSE(CS::isReady);  // the library completes on a later frame, never inside init()
    rt::MainQueue::run();
    ASSERT_TRUE(CS::isReady);
    ASSERT_EQ(CS::arrSounds.size(), 25u);
    // The registry keeps the order of registeredEffectNames(), so an index means the same sound in
    // both.
    for (std::size_t i = 0; i < CS::arrSounds.size(); ++i)
        EXPECT_EQ(CS::arrSounds[i]->getNameSound(), CS::registeredEffectNames()[i]);
    ASSERT_EQ(CS::arrMusics.size(), 1u);
    EXPECT_EQ(CS::arrMusics[0]->getNameSound(), "musGame");
}

TEST_F(SoundFixture, EffectsAreSingleVoiced) {
    rt::TraceCapture traces;
    CS::playSound("aplod", 2);
    auto effect = CS::registeredEffect("aplod");
    ASSERT_TRUE(effect->getIsSoundPlay());
    auto first = effect->channel();
    EXPECT_DOUBLE_EQ(first->volume(), 2);  // above 1 is passed on as it is
    EXPECT_TRUE(traces.contains("playSound aplod"));

    traces.clear();
    // The last argument false leaves a sound that is already playing alone: same channel, volume
    // still 2, no trace. Left out, it defaults to a restart on a new channel.
    CS::playSound("aplod", 1, 1, false);  // plays on
    EXPECT_EQ(effect->channel(), first);
    EXPECT_TRUE(traces.lines().empty());

    CS::playSound("aplod");  // restarts: a new play from the beginning
    EXPECT_NE(effect->channel(), first);
    EXPECT_FALSE(first->playing());
    EXPECT_TRUE(effect->getIsSoundPlay());
}

TEST_F(SoundFixture, UnregisteredNamesAndTheSwitchStaySilent) {
    rt::TraceCapture traces;
    int before = rt::SoundMixer::playingCount();
    for (const char* name : {"levelWin", "record", "getBonus", "yaBomb"}) {
        CS::playSound(name);
        EXPECT_TRUE(traces.contains(std::string("!NO SOUND ") + name));
    }
    CS::stopSound("levelWin");  // stops and ramps of unknown names do nothing
    // Not a registered track, so there is nothing to ramp, but the request still overwrites the
    // recorded volume.
    CS::setChangeValumeMusic("musGame2", 0);
    EXPECT_EQ(CS::curMusicOptions.volume, 0);  // the volume is still recorded
    EXPECT_EQ(rt::SoundMixer::playingCount(), before);

    traces.clear();
    // With the switch off even a registered effect is skipped without a trace, unlike an unknown
    // name, which is reported.
    ClassSetDataGame::isSound = false;
    CS::playSound("aplod");
    EXPECT_FALSE(CS::registeredEffect("aplod")->getIsSoundPlay());
    EXPECT_TRUE(traces.lines().empty());
    EXPECT_EQ(CS::loadAndPlay("b1"), nullptr);
    // The last argument forces the sound past the switch. Without it loadAndPlay returns null when
    // sound is off, so callers must check the result.
    auto forced = CS::loadAndPlay("b1", 1, 0.6, true);
    ASSERT_TRUE(forced);
    EXPECT_TRUE(forced->getIsSoundPlay());
}

TEST_F(SoundFixture, LoopCountZeroMeansAlmostForever) {
    CS::playSound("fire", 1, 0);
    // Registered sounds turn 0 into 100000 loops, while on-demand ones below turn it into 99999.
    // Neither is endless, only far longer than a game.
    EXPECT_EQ(CS::registeredEffect("fire")->channel()->loops(), 100000);
    CS::playMusic("musGame", 1.1, 0);
    EXPECT_EQ(CS::registeredMusic("musGame")->channel()->loops(), 100000);
    EXPECT_EQ(CS::curMusicOptions.loops, 0);  // recorded as the caller gave it
    auto cough = CS::loadAndPlay("каш5", 0);
    ASSERT_TRUE(cough);
    EXPECT_EQ(cough->channel()->loops(), 99999);
    auto once = CS::loadAndPlay("каш3");
    EXPECT_EQ(once->channel()->loops(), 1);
}

TEST_F(SoundFixture, MusicRequestsAreRecordedAndAPlayingTrackIsLeftAlone) {
    CS::playMusic("musGame", 1.1, 0);
    auto track = CS::registeredMusic("musGame");
    auto channel = track->channel();
    // The track is already playing, so its channel, volume and loops stay as they are. Only
    // curMusicOptions takes the new request.
    CS::playMusic("musGame", 0.3, 2);
    EXPECT_EQ(track->channel(), channel);
    EXPECT_DOUBLE_EQ(channel->volume(), 1.1);
    EXPECT_EQ(CS::curMusicOptions.name, "musGame");
    EXPECT_DOUBLE_EQ(CS::curMusicOptions.volume, 0.3);
    EXPECT_EQ(CS::curMusicOptions.loops, 2);

    // With music off only the request is kept, and nothing is traced.
    CS::stopAllMusic();
    ClassSetDataGame::isMusic = false;
    rt::TraceCapture traces;
    CS::playMusic("musGame", 0.8);
    // With music off there is no ramp to run, but the recorded volume still moves from 0.8 to 0.4.
    CS::setChangeValumeMusic("musGame", 0.4);
    EXPECT_FALSE(track->getIsSoundPlay());
    EXPECT_DOUBLE_EQ(CS::curMusicOptions.volume, 0.4);
    EXPECT_TRUE(traces.lines().empty());
}

namespace {
// Frames until the ramp ends (the frame on which it ends included).
int rampFrames(ClassSoundCompleted& s) {
    int n = 0;
    // The cap makes a ramp that never ends fail the test instead of hanging it.
    while (s.isRamping() && n < 1000) {
        SoundFixture::frame();
        ++n;
    }
    return n;
}
}  // namespace

TEST_F(SoundFixture, RampsCountFramesInDoubleArithmetic) {
    CS::playMusic("musGame", 1.1, 0);
    auto track = CS::registeredMusic("musGame");
    CS::setChangeValumeMusic("musGame", 0);
    // The step defaults to 0.01, so 1.1 takes 110 steps, and the frame after them sets the exact
    // target and ends the ramp.
    EXPECT_EQ(rampFrames(*track), 111);
    EXPECT_EQ(track->curVolume(), 0);
    EXPECT_EQ(track->channel()->volume(), 0);
    EXPECT_TRUE(track->getIsSoundPlay());  // silent, still playing

    struct Case { double from, to, step; int frames; };
    // The frames are the whole steps that fit plus one: 1.1 to 0.275 is 82.5 steps, so 82 + 1 =
    // 83. A ramp to the present volume still takes one frame. The target is set exactly at the
    // end, so rounding errors of the steps do not remain.
    const Case cases[] = {{1.1, 1.1 / 4, 0.01, 83}, {0.5, 0.5, 0.05, 1}, {0, 1.1, 0.05, 23}, {0.3, 1.1, 0.01, 81}};
    for (auto& c : cases) {
        CS::stopAllMusic();
        CS::playMusic("musGame", c.from, 0);
        CS::setChangeValumeMusic("musGame", c.to, c.step);
        EXPECT_EQ(rampFrames(*track), c.frames) << c.from << " -> " << c.to;
        EXPECT_DOUBLE_EQ(track->channel()->volume(), c.to);
    }
}

TEST_F(SoundFixture, ASecondRampTurnsFromThePresentVolume) {
    CS::playMusic("musGame", 1.0, 0);
    auto track = CS::registeredMusic("musGame");
    CS::setChangeValumeMusic("musGame", 0, 0.1);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_NEAR(track->curVolume(), 0.7, 1e-9);
    // The new ramp starts from the 0.7 reached so far, not from the old target 0: three steps up
    // and a closing frame make 4.
    CS::setChangeValumeMusic("musGame", 1.0, 0.1);
    EXPECT_EQ(rampFrames(*track), 4);
    EXPECT_DOUBLE_EQ(track->curVolume(), 1.0);

    CS::stopAllMusic();
    track->setVolume(0.2);  // not playing: ignored
    EXPECT_FALSE(track->isRamping());
}

TEST_F(SoundFixture, StopAllSoundsSparesMusicOnDemandSoundsAndTheSparedName) {
    CS::playMusic("musGame", 1.1, 0);
    CS::playSound("fire", 1, 0);
    CS::playSound("scream", 1, 0);
    // An on-demand sound is in no registry, so stopAllSounds cannot reach it. Whoever started a
    // looping one must keep the pointer and stop it.
    auto hiss = CS::loadAndPlay("ship", 0);
    CS::stopAllSounds("fire");
    EXPECT_TRUE(CS::registeredEffect("fire")->getIsSoundPlay());
    EXPECT_FALSE(CS::registeredEffect("scream")->getIsSoundPlay());
    // A sound that was stopped counts as completed, just like one that ran out.
    EXPECT_TRUE(CS::registeredEffect("scream")->getIsSoundCompleted());
    CS::stopAllSounds();
    EXPECT_FALSE(CS::registeredEffect("fire")->getIsSoundPlay());
    EXPECT_TRUE(CS::registeredMusic("musGame")->getIsSoundPlay());
    EXPECT_TRUE(hiss->getIsSoundPlay());
    hiss->stop();
    hiss->stop();  // harmless on a stopped sound
    EXPECT_FALSE(hiss->getIsSoundPlay());
}

TEST_F(SoundFixture, OnDemandSoundsOverlapAndEndByThemselves) {
    rt::TraceCapture traces;
    int before = rt::SoundMixer::playingCount();
    ButtonsCkick::play();
    // A second click does not cut off the first, as each call plays a sound object of its own.
    ButtonsCkick::play();
    EXPECT_EQ(rt::SoundMixer::playingCount(), before + 2);
    EXPECT_TRUE(traces.contains("ButtonsCkick"));

    auto click = CS::loadAndPlay("mClick01");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The sound ends with passing real time, so the loop sleeps between frames. The three-second
    // limit turns a sound that never ends into a failure.
    while (click->getIsSoundPlay() && std::chrono::steady_clock::now() < until) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(click->getIsSoundPlay());
    EXPECT_TRUE(click->getIsSoundCompleted());

    ClassSetDataGame::isSound = false;
    int now = rt::SoundMixer::playingCount();
    ButtonsCkick::play();
    EXPECT_EQ(rt::SoundMixer::playingCount(), now);
}

TEST_F(SoundFixture, AMissingLibraryNameGivesTwoTracesAndNothing) {
    rt::TraceCapture traces;
    EXPECT_EQ(CS::loadAndPlay("derevo"), nullptr);
    EXPECT_TRUE(traces.contains("*Error*: There is no definition of sound 'derevo'"));
    EXPECT_TRUE(traces.contains("не найден звук 'derevo'"));
    EXPECT_EQ(CS::loadSound(""), nullptr);
    // loadSound only prepares the sound. Playing it is left to the caller.
    auto idle = CS::loadSound("пип");
    ASSERT_TRUE(idle);
    EXPECT_FALSE(idle->getIsSoundPlay());
}

TEST_F(SoundFixture, PauseRampsMusicDownAndBack) {
    CS::playMusic("musGame", 1.1, 0);
    auto track = CS::registeredMusic("musGame");
    CS::setValumeAllMusicsToZero();
    EXPECT_EQ(rampFrames(*track), 23);  // 1.1 / 0.05 = 22 steps, set on the 23rd
    // The mute leaves the recorded volume alone, because that is the value the way back ramps to.
    EXPECT_DOUBLE_EQ(CS::curMusicOptions.volume, 1.1);  // untouched
    CS::setValumeAllMusicsToBackFromZero();
    EXPECT_EQ(rampFrames(*track), 23);
    EXPECT_DOUBLE_EQ(track->channel()->volume(), 1.1);
}
