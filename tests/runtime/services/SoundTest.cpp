/*
 * Checks playback through SoundMixer, both on SDL's dummy audio driver and in silent mode, where
 * sounds take their time without a device. Sound::play hands out a SoundChannel, or null when all
 * channels are taken, and the end of a sound reaches its listeners only when MainQueue runs a
 * frame. The tests therefore run frames to let completions through, or hold frames back to prove
 * that completions wait. The mixer is shared by the process, so every test that opens it must
 * close it again.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServiceTestSupport.h"
#include "runtime/core/MainQueue.h"
#include "runtime/core/Trace.h"
#include "runtime/services/Sound.h"
#include "runtime/services/SoundChannel.h"
#include "runtime/services/SoundGain.h"
#include "runtime/services/SoundMixer.h"

using rt::Sound;
using rt::SoundChannel;
using rt::SoundData;
using rt::SoundMixer;
using testsupport::runFramesFor;
using testsupport::runFramesUntil;

namespace {

// A constant signal in the device's own format (44.1 kHz stereo), so that what reaches the
// output can be compared sample for sample.
Sound constantSound(double ms, std::int16_t value = 10000) {
    SoundData d;
    d.sampleRate = 44100;
    d.channels = 2;
    // The count of frames is cut to a whole number before doubling, so both stereo channels always
    // get equally many samples: 50 ms is 2205 frames, 4410 samples.
    d.samples.assign(static_cast<std::size_t>(44.1 * ms) * 2, value);
    return Sound(std::move(d));
}

// Counts completions and notes whether one arrived on another thread than the one that called
// watch. The listener keeps a pointer to this object, so it must stay in place for as long as a
// completion can still arrive.
struct Completion {
    int count = 0;
    bool onMainThread = true;
    void watch(SoundChannel& ch) {
        auto main = std::this_thread::get_id();
        ch.addEventListener(SoundChannel::SOUND_COMPLETE, [this, main](rt::Event&) {
            ++count;
            if (std::this_thread::get_id() != main) onMainThread = false;
        });
    }
};

// The loudest sample of the mixed output, taken on the audio thread.
std::atomic<int> loudest{0};
// Runs as SDL_mixer's post-mix hook, after all channels are mixed. The length is in bytes, hence
// half as many 16-bit samples, left and right together.
void measure(void*, Uint8* stream, int len) {
    auto* s = reinterpret_cast<const std::int16_t*>(stream);
    int peak = 0;
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    int seen = loudest.load();
    // Raises the stored peak without a lock. A failed exchange reloads seen, so the loop ends once
    // this peak is stored or a larger one is found.
    while (peak > seen && !loudest.compare_exchange_weak(seen, peak)) {
    }
}

int loudestOverTheNext(int ms) {
    runFramesFor(60);  // let the change reach the device
    // Resetting after the wait discards blocks mixed with the previous volume, which would
    // otherwise still count as the loudest.
    loudest = 0;
    runFramesFor(ms);
    return loudest.load();
}

class SoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(SoundMixer::open(SoundMixer::Mode::Auto)) << "the dummy audio driver should open";
        ASSERT_FALSE(SoundMixer::silent());
    }
    void TearDown() override {
        // The hook goes first, so it is no longer called while the device closes. The global
        // volume outlives a test and is put back to 1, and the last frame clears notices still in
        // the queue.
        Mix_SetPostMix(nullptr, nullptr);
        SoundMixer::setGlobalVolume(1);
        SoundMixer::close();
        rt::MainQueue::run();
    }
};

class SoundSilentTest : public ::testing::Test {
protected:
    // open returns whether a device is in use, so false is the expected answer here and not a
    // failure.
    void SetUp() override { EXPECT_FALSE(SoundMixer::open(SoundMixer::Mode::Silent)); }
    void TearDown() override {
        SoundMixer::close();
        rt::MainQueue::run();
    }
};

}  // namespace

TEST(SoundGain, AmplifiesAndClipsToSixteenBits) {
    struct Case {
        std::int16_t in;
        float gain;
        std::int16_t out;
    };
    // Results are rounded and held between -32768 and 32767: 101 x 1.1 = 111.1 gives 111, and
    // 20000 x 2 gives 32767. A negative gain counts as 0 and does not invert the signal.
    const Case cases[] = {
        {1000, 1.0f, 1000},     {1000, 2.0f, 2000},      {1000, 0.5f, 500},       {101, 1.1f, 111},
        {-1000, 2.5f, -2500},   {20000, 2.0f, 32767},    {-20000, 2.0f, -32768},  {32767, 1.1f, 32767},
        {-32768, 1.1f, -32768}, {-32768, 1.0f, -32768},  {12345, 0.0f, 0},        {12345, -1.0f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::SoundGain::applyOne(c.in, c.gain), c.out) << c.in << " x " << c.gain;
    std::vector<std::int16_t> block = {100, -100, 30000, -30000};
    rt::SoundGain::apply(block.data(), block.size(), 2.0f);
    EXPECT_EQ(block, (std::vector<std::int16_t>{200, -200, 32767, -32768}));
}

TEST_F(SoundDeviceTest, ChannelVolumeAboveOneAmplifiesTheOutputAndChangesWhilePlaying) {
    Mix_SetPostMix(measure, nullptr);
    // The arguments are start position, loops and volume. The signal is a constant 10000, so the
    // output is simply 10000 times the volume.
    auto channel = constantSound(3000).play(0, 1, 2.0);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(loudestOverTheNext(100), 20000);
    channel->setVolume(4.0);
    EXPECT_EQ(loudestOverTheNext(100), 32767);  // clipped, not wrapped around
    channel->setVolume(0.5);
    EXPECT_EQ(loudestOverTheNext(100), 5000);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.5);

    // The global volume scales every channel.
    SoundMixer::setGlobalVolume(0);
    EXPECT_EQ(loudestOverTheNext(100), 0);
    SoundMixer::setGlobalVolume(1);
    // The channel kept its own volume of 0.5 while the global one was 0, so 5000 comes back
    // without setting it again.
    EXPECT_EQ(loudestOverTheNext(100), 5000);
    channel->stop();
    EXPECT_EQ(loudestOverTheNext(100), 0);
}

TEST_F(SoundDeviceTest, SoundCompleteArrivesOnTheMainThreadBetweenFrames) {
    auto channel = constantSound(60).play();
    ASSERT_NE(channel, nullptr);
    Completion done;
    done.watch(*channel);
    // The device plays it out meanwhile, but the notice waits for the next frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(done.count, 0);
    // A channel counts as playing until its completion is delivered, even though the device ran
    // out of samples long ago.
    EXPECT_TRUE(channel->playing());
    EXPECT_GE(rt::MainQueue::pending(), 1u);
    rt::MainQueue::run();
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(done.onMainThread);
    EXPECT_FALSE(channel->playing());
    EXPECT_EQ(SoundMixer::playingCount(), 0);
}

TEST_F(SoundDeviceTest, LoopsPlayBackToBackFromTheStartPosition) {
    struct Case {
        double lengthMs, startMs;
        int loops;
        double playedMs;
    };
    // Every pass begins at the start position: 50 ms from 20 ms leaves 30 ms, and two passes make
    // 60. Zero loops play once, just like one.
    const Case cases[] = {{50, 0, 3, 150}, {50, 20, 2, 60}, {40, 0, 1, 40}, {40, 0, 0, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + " loops from " + std::to_string(c.startMs));
        auto start = std::chrono::steady_clock::now();
        auto channel = constantSound(c.lengthMs).play(c.startMs, c.loops, 1);
        ASSERT_NE(channel, nullptr);
        Completion done;
        done.watch(*channel);
        ASSERT_TRUE(runFramesUntil([&] { return done.count > 0; }));
        auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        EXPECT_NEAR(channel->playedMs(), c.playedMs, 0.1);
        EXPECT_GE(elapsed, c.playedMs - 30);  // the device needs real time to play it
        // The position lies within the sound and ends at its full length, while playedMs adds up
        // all passes.
        EXPECT_DOUBLE_EQ(channel->positionMs(), c.lengthMs);
        EXPECT_EQ(done.count, 1);
    }
}

TEST_F(SoundDeviceTest, StopEndsAChannelWithoutSoundComplete) {
    auto channel = constantSound(2000).play();
    Completion done;
    done.watch(*channel);
    // Gives the device time to play a little, so that the position is above 0 when the channel
    // stops.
    runFramesFor(80);
    channel->stop();
    EXPECT_FALSE(channel->playing());
    double position = channel->positionMs();
    EXPECT_GT(position, 0);
    runFramesFor(100);
    EXPECT_EQ(done.count, 0);
    // A stopped channel keeps the position it had, although frames go on running.
    EXPECT_DOUBLE_EQ(channel->positionMs(), position);
    channel->stop();  // harmless twice
}

TEST_F(SoundDeviceTest, TooManyChannelsAreRefusedUntilOneIsFree) {
    Sound longSound = constantSound(5000, 10);
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < SoundMixer::kMaxChannels; ++i) {
        channels.push_back(longSound.play());
        ASSERT_NE(channels.back(), nullptr) << i;
    }
    EXPECT_EQ(SoundMixer::playingCount(), SoundMixer::kMaxChannels);
    // A refused play returns null; it neither waits nor takes a channel from another sound.
    EXPECT_EQ(longSound.play(), nullptr);
    channels[5]->stop();
    rt::MainQueue::run();
    auto again = longSound.play();
    EXPECT_NE(again, nullptr);
    // Stopping one channel frees exactly one place, which the play above has just taken.
    EXPECT_EQ(longSound.play(), nullptr);
    SoundMixer::stopAll();
    for (auto& ch : channels) EXPECT_FALSE(ch->playing());
    EXPECT_EQ(SoundMixer::playingCount(), 0);
}

TEST_F(SoundDeviceTest, AChannelNobodyKeepsPlaysOnAndCompletes) {
    int completed = 0;
    {
        // The only pointer held here ends with the block, so playback and its listener must be
        // kept alive by the mixer.
        auto channel = constantSound(50).play();
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](rt::Event&) { ++completed; });
    }
    ASSERT_TRUE(runFramesUntil([&] { return completed == 1; }));
}

TEST_F(SoundDeviceTest, SoundDataIsConvertedToTheDeviceFormat) {
    SoundData mono;
    mono.sampleRate = 22050;
    mono.channels = 1;
    mono.samples.assign(22050 / 10, 8000);  // 100 ms
    auto channel = Sound(mono).play();
    Completion done;
    done.watch(*channel);
    ASSERT_TRUE(runFramesUntil([&] { return done.count > 0; }));
    // 2205 mono samples at 22050 Hz last 100 ms, and must still do so after conversion to the
    // device's rate and channels. The margin allows for rounding while resampling.
    EXPECT_NEAR(channel->playedMs(), 100, 0.5);
}

TEST_F(SoundSilentTest, PlaysTakeTheirTimeAndCompleteOnTheFramePoll) {
    auto start = std::chrono::steady_clock::now();
    auto channel = constantSound(40).play(0, 3, 2.5);
    ASSERT_NE(channel, nullptr);
    Completion done;
    done.watch(*channel);
    EXPECT_TRUE(channel->playing());
    ASSERT_TRUE(runFramesUntil([&] { return done.count > 0; }));
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(120));
    EXPECT_TRUE(done.onMainThread);
    // Three passes of 40 ms. The tight margin means the length itself is reported, not the
    // slightly later time of the frame that noticed the end.
    EXPECT_NEAR(channel->playedMs(), 120, 1e-6);
    runFramesFor(50);
    // Further frames must not report the same end twice.
    EXPECT_EQ(done.count, 1);
}

TEST_F(SoundSilentTest, RefusalStopAndPositionBehaveAsWithADevice) {
    Sound longSound = constantSound(5000);
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < SoundMixer::kMaxChannels; ++i) channels.push_back(longSound.play());
    EXPECT_EQ(longSound.play(), nullptr);
    channels[0]->stop();
    EXPECT_NE(longSound.play(), nullptr);

    auto channel = channels[1];
    Completion done;
    done.watch(*channel);
    // No frames run during this sleep, so the position has to follow the clock and not the number
    // of polls.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GE(channel->positionMs(), 50);
    EXPECT_LT(channel->positionMs(), 2000);
    channel->stop();
    runFramesFor(20);
    EXPECT_EQ(done.count, 0);
    SoundMixer::stopAll();
    EXPECT_EQ(SoundMixer::playingCount(), 0);
}

TEST(SoundWithoutDevice, AMissingDeviceMeansSilentPlayNotFailure) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer; afterwards old only tells whether
    // the variable existed.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    rt::TraceCapture traces;
    // Auto mode falls back to silent play when no device opens, so callers can go on and still
    // receive completions.
    EXPECT_FALSE(SoundMixer::open(SoundMixer::Mode::Auto));
    EXPECT_TRUE(SoundMixer::silent());
    EXPECT_TRUE(traces.contains("sounds play silently"));
    auto channel = constantSound(30).play();
    ASSERT_NE(channel, nullptr);
    bool completed = false;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](rt::Event&) { completed = true; });
    EXPECT_TRUE(runFramesUntil([&] { return completed; }));
    SoundMixer::close();
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(SoundWithoutDevice, InvalidDataIsASoundOfNoLength) {
    SoundData bad;
    // Five channels are not accepted. The sound is then traced and treated as empty, so it can
    // still be played.
    bad.channels = 5;
    bad.samples = {1, 2, 3};
    rt::TraceCapture traces;
    Sound sound(bad);
    EXPECT_DOUBLE_EQ(sound.lengthMs(), 0);
    EXPECT_TRUE(traces.contains("Sound:"));
    SoundMixer::open(SoundMixer::Mode::Silent);
    auto channel = sound.play();
    bool completed = false;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](rt::Event&) { completed = true; });
    // Even a sound of no length doesn't complete inside play, or a listener added after the call
    // would miss the event. It takes one frame.
    EXPECT_FALSE(completed);
    rt::MainQueue::run();
    EXPECT_TRUE(completed);
    SoundMixer::close();
}
