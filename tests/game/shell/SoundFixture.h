#pragma once
// The sound registry over the real sound library, on a silent mixer (plays take their length in
// wall time and complete on the frame poll), with both switches on. Each test has a process of its
// own, so the registry starts empty.
#include <gtest/gtest.h>

#include "runtime/core/MainQueue.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/services/SoundMixer.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ControlSounds.h"
#include "src/shell/GameData.h"

class SoundFixture : public ::testing::Test {
public:
    // One displayed frame, as far as the sounds care: the per-frame event and the main queue.
    static void frame() {
        rt::EventDispatcher::broadcastEnterFrame();
        rt::MainQueue::run();
    }

protected:
    void SetUp() override {
        installGameData();
        rt::SoundMixer::open(rt::SoundMixer::Mode::Silent);
        ClassSetDataGame::isSound = true;
        ClassSetDataGame::isMusic = true;
        ControlSounds::init();
        for (int i = 0; i < 10 && !ControlSounds::isReady; ++i) rt::MainQueue::run();
        ASSERT_TRUE(ControlSounds::isReady);
    }
    void TearDown() override { rt::SoundMixer::stopAll(); }
};
