// The nine asset holders of the game: each loads its own library file, completes on a later
// frame, and names the right kind in its missing-name trace.
#include <gtest/gtest.h>

#include "runtime/app/Runtime.h"
#include "runtime/core/MainQueue.h"
#include "runtime/core/Trace.h"
#include "runtime/events/Event.h"
#include "src/shell/ApplicationAssetsFon.h"
#include "src/shell/ApplicationAssetsGame.h"
#include "src/shell/ApplicationAssetsInterface.h"
#include "src/shell/ApplicationAssetsIntro.h"
#include "src/shell/ApplicationAssetsKonstructor.h"
#include "src/shell/ApplicationAssetsPreload.h"
#include "src/shell/ApplicationAssetsSounds.h"
#include "src/shell/ApplicationAssetsStructur.h"
#include "src/shell/ApplicationAssetsZ.h"
#include "src/shell/GameData.h"

using namespace rt;

TEST(AssetHolders, TheNineHoldersLoadTheirLibraries) {
    installGameData();
    // Drains work already queued, so the later run reports on these nine loads.
    MainQueue::run();
    auto preload = std::make_shared<ApplicationAssetsPreload>();
    std::vector<std::shared_ptr<ArtLibraryLoader>> holders = {
        preload,
        std::make_shared<ApplicationAssetsIntro>(),
        std::make_shared<ApplicationAssetsStructur>(),
        std::make_shared<ApplicationAssetsGame>(),
        std::make_shared<ApplicationAssetsFon>(),
        std::make_shared<ApplicationAssetsInterface>(),
        std::make_shared<ApplicationAssetsKonstructor>(),
        std::make_shared<ApplicationAssetsZ>(),
        std::make_shared<ApplicationAssetsSounds>(),
    };
    // Same order as holders: the index pairs each holder with its file.
    const char* files[] = {"art/preload.xml", "art/intro.xml", "art/structure.xml", "art/game.xml", "art/background.xml",
                           "art/interface.xml", "art/editor.xml", "art/playfield.xml", "art/sounds.xml"};
    int completed = 0;
    for (std::size_t i = 0; i < holders.size(); ++i) {
        EXPECT_EQ(holders[i]->file(), files[i]);
        holders[i]->addEventListener(Event::INIT, [&](Event&) { ++completed; });
        holders[i]->init();
    }
    // No init() call may send INIT itself: the loads complete when the main queue is run, which
    // takes the count from 0 to 9.
    EXPECT_EQ(completed, 0);
    MainQueue::run();
    EXPECT_EQ(completed, 9);
    for (auto& h : holders) EXPECT_FALSE(h->failed()) << h->file() << ": " << h->error();

    TraceCapture traces;
    // Index 8 is the sound holder, whose trace says 'sound'; index 4, the background holder, says
    // 'class'.
    EXPECT_FALSE(holders[8]->getAssetClass("musGame_missing"));
    EXPECT_EQ(traces.lines().back(), "*Error*: There is no definition of sound 'musGame_missing'");
    EXPECT_FALSE(holders[4]->getAssetClass("none"));
    EXPECT_EQ(traces.lines().back(), "*Error*: There is no definition of class 'none'");
    preload->destroy();
    // Without this the two earlier lines would still be in the capture; a destroyed holder must
    // return nothing and trace nothing.
    traces.clear();
    EXPECT_FALSE(preload->getAssetClass("preLoader"));
    EXPECT_TRUE(traces.lines().empty());
}

TEST(AssetHolders, CompletionComesOnALaterFrameOfTheRunningLoop) {
    installGameData();
    Runtime runtime;
    auto holder = std::make_shared<ApplicationAssetsIntro>();
    // The loop counts frames from 1, so 0 in startedAt and completedAt means not yet.
    int frame = 0, startedAt = 0, completedAt = 0;
    auto ticker = std::make_shared<EventDispatcher>();
    ticker->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        // Starts the load once, from inside frame 1.
        if (startedAt) return;
        startedAt = frame;
        holder->init();
    });
    holder->addEventListener(Event::INIT, [&](Event&) { completedAt = frame; });
    // The listeners read frame by reference: init() runs in step 1 and INIT arrives in step 2.
    // Step 3 would show a second INIT as completedAt = 3.
    for (frame = 1; frame <= 3; ++frame) runtime.step();
    EXPECT_EQ(startedAt, 1);
    EXPECT_EQ(completedAt, 2);
    // The listener refers to this test's local variables, so it is removed before they go.
    ticker->removeAllEventListeners();
}
