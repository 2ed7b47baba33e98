// Sounds made from recipes on the background worker: the same samples as a rendering on the spot,
// a play asked for before they are ready starts once they are and still takes its whole length,
// a recipe that does not render is reported on the main thread, and without the worker nothing
// waits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "ServiceTestSupport.h"
#include "runtime/core/MainQueue.h"
#include "runtime/services/Sound.h"
#include "runtime/services/SoundChannel.h"
#include "runtime/services/SoundMixer.h"
#include "runtime/services/SoundSynth.h"
#include "runtime/services/SoundWorker.h"

using rt::Sound;
using rt::SoundMixer;
using testsupport::runFramesUntil;

namespace {

// Long enough that a play asked for at once finds it still rendering.
const char* kTune = "seq tempo=600 wave=square vol=0.3 : C4 E4 G4 C5 E5 G5 C6 R C4 E4 G4 C5 E5 G5 C6 R\nnoise dur=2 color=pink vol=0.2\n";

// The parameter picks the output: true opens the mixer in Auto mode, false in Silent mode, and
// each TEST_P body below runs once with either.
class SoundWorkerTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            // The last argument 0 keeps a driver already set in the environment. Otherwise SDL's
            // dummy driver is used, which needs no sound hardware.
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            ASSERT_TRUE(SoundMixer::open(SoundMixer::Mode::Auto));
        } else {
            SoundMixer::open(SoundMixer::Mode::Silent);
        }
    }
    void TearDown() override {
        SoundMixer::close();
        // Runs what is still queued for the main thread, so that it does not carry over into the
        // next test.
        rt::MainQueue::run();
    }
};

}  // namespace

TEST_P(SoundWorkerTest, APlayAskedForBeforeTheSamplesAreReadyStartsWhenTheyAreAndPlaysWhole) {
    rt::SoundWorker::start();
    auto sound = Sound::fromRecipe(kTune);
    auto channel = sound->play(0, 1, 1);
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->playing());
    // The rendering may have finished since play was called, so the position is checked only while
    // the sound is still not ready.
    if (!sound->ready()) EXPECT_EQ(channel->playedMs(), 0);
    EXPECT_EQ(SoundMixer::playingCount(), 1);
    bool completed = false;
    channel->addEventListener(rt::SoundChannel::SOUND_COMPLETE, [&](rt::Event&) { completed = true; });
    ASSERT_TRUE(runFramesUntil([&] { return completed; }, 10000));
    EXPECT_TRUE(sound->ready());
    auto direct = rt::SoundSynth::render(kTune);
    ASSERT_TRUE(direct);
    // The worker's samples must match a rendering made here sample for sample, with no tolerance.
    EXPECT_EQ(sound->data().samples, direct->samples);
    EXPECT_NEAR(channel->playedMs(), sound->lengthMs(), 30);
}

TEST_P(SoundWorkerTest, AStopBeforeTheSamplesAreReadyEndsThePlayWithoutCompletion) {
    rt::SoundWorker::start();
    auto sound = Sound::fromRecipe(kTune);
    auto channel = sound->play(0, 1, 1);
    ASSERT_NE(channel, nullptr);
    bool completed = false;
    channel->addEventListener(rt::SoundChannel::SOUND_COMPLETE, [&](rt::Event&) { completed = true; });
    channel->stop();
    EXPECT_FALSE(channel->playing());
    ASSERT_TRUE(runFramesUntil([&] { return sound->ready(); }, 10000));
    // The samples are ready by now. The extra 100 ms of frames give a play that was wrongly left
    // waiting the time to start and be counted.
    testsupport::runFramesFor(100);
    EXPECT_FALSE(completed);
    EXPECT_EQ(SoundMixer::playingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Output, SoundWorkerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Device" : "Silent"; });

TEST(SoundWorker, ARecipeThatDoesNotRenderIsReportedOnTheMainThreadAndIsSilence) {
    rt::SoundWorker::start();
    const auto main = std::this_thread::get_id();
    std::string why;
    bool onMain = false;
    auto sound = Sound::fromRecipe("tone freq=banana\n", [&](const std::string& w) {
        why = w;
        onMain = std::this_thread::get_id() == main;
    });
    // The report comes through the main queue, so frames have to run before it can arrive. The
    // callback writes to locals of this test, which must therefore outlive it.
    ASSERT_TRUE(runFramesUntil([&] { return !why.empty(); }));
    EXPECT_TRUE(onMain);
    EXPECT_NE(why.find("line 1"), std::string::npos) << why;
    EXPECT_EQ(sound->lengthMs(), 0);
}

TEST(SoundWorker, WithoutTheWorkerARecipeIsRenderedAtOnce) {
    // With a worker running, the ready check below would depend on timing.
    ASSERT_FALSE(rt::SoundWorker::running());
    std::string why;
    auto sound = Sound::fromRecipe(kTune, [&](const std::string& w) { why = w; });
    EXPECT_TRUE(sound->ready());
    // The bound lies just under the two seconds of the noise line, dur=2.
    EXPECT_GT(sound->lengthMs(), 1900);
    auto bad = Sound::fromRecipe("tone freq=banana\n", [&](const std::string& w) { why = w; });
    // No frame is run in this test, so the report has to come from within fromRecipe itself.
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(bad->lengthMs(), 0);
}
