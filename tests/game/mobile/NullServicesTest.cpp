/*
 * Exercises VeskAne, the one-instance facade over the native services, on the desktop, where
 * services report themselves missing. A call goes through VeskAne and is seen afterwards in three
 * places: the operations and arguments kept by NativeCallLog, the current text from logText(), and
 * the captured traces. The quit dialog has its answer fed in by hand through onQuitDialogClosed,
 * and its effect arrives as a GlobalEvent::QUIT on EventBroadcaster. The fixture registers a stage
 * with StageReference first, because the log overlay attaches itself to that stage.
 */
#include <gtest/gtest.h>

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "src/event/EventBroadcaster.h"
#include "src/event/GlobalEvent.h"
#include "src/mobile/NativeCallLog.h"
#include "src/mobile/StageReference.h"
#include "src/mobile/VeskAne.h"
#include "src/mobile/android/NE.h"

namespace {
class NullServices : public ::testing::Test {
protected:
    void SetUp() override {
        stage = std::make_shared<rt::Stage>();
        StageReference::setStage(stage);
    }
    std::shared_ptr<rt::Stage> stage;
};
}  // namespace

TEST_F(NullServices, QuitDialogsFirstButtonEndsTheGameThroughTheBus) {
    auto& ads = VeskAne::getIns();
    NE::getIns().init();
    ads.quitGameDialog();
    ASSERT_EQ(NativeCallLog::callsOf("dialogs").size(), 1u);
    EXPECT_EQ(NativeCallLog::callsOf("dialogs")[0].operation, "quitDialog");
    ads.onQuitDialogClosed("1", "1");  // Cancel
    EXPECT_EQ(ads.logText(), "Dialog Closed: id=1 button=1");
    int quits = 0;
    auto id = EventBroadcaster::getIns().addEventListener(GlobalEvent::QUIT, [&](rt::Event&) { ++quits; });
    ads.onQuitDialogClosed("1", "0");  // OK
    EXPECT_EQ(quits, 1);
    // The listener captures the local quits by reference while the broadcaster outlives this test,
    // so it must be taken off before returning.
    EventBroadcaster::getIns().removeEventListener(GlobalEvent::QUIT, id);
}

TEST_F(NullServices, PlatformServicesReportThemselvesMissingAndRecordTheirCalls) {
    auto& ads = VeskAne::getIns();
    ads.initGameCenter("board", "badge");
    EXPECT_EQ(ads.logText(), "GameCenter is not supported on this platform.");
    ads.showLeaderboard();
    EXPECT_EQ(ads.logText(), "not logged in!");
    rt::TraceCapture traces;
    ads.reportScore(1234);
    EXPECT_TRUE(traces.contains("################# GameCenter ################### Report Score- 1234"));
    EXPECT_TRUE(NativeCallLog::callsOf("gameCenter").size() == 1);  // only the support check

    ads.initRatingDialog("app", 3);
    ads.sendLocalNotification("Come back!");
    auto note = NativeCallLog::callsOf("notifications");
    ASSERT_EQ(note.size(), 4u);
    // The notification itself is the last of the four records, and the message given above is its
    // second argument.
    EXPECT_EQ(note[3].args, (std::vector<std::string>{"1234", "Come back!", "Hello World!", "3600", "daily"}));

    traces.clear();
    ads.SaveImageToCameraRoll();  // the desktop has no camera roll: a trace only
    EXPECT_TRUE(NativeCallLog::callsOf("cameraRoll").empty());
    EXPECT_FALSE(traces.lines().empty());

    ads.nativeShare("简体", "繁體", "", "https://example.org/level");
    EXPECT_EQ(NativeCallLog::callsOf("share")[0].args[0], "繁體");  // no English text: traditional next
}

TEST_F(NullServices, TheLogOverlayShowsTheLastLogLine) {
    auto& ads = VeskAne::getIns();
    EXPECT_EQ(ads.logField(), nullptr);
    // Logging has to work while logField() is still null.
    ads.log("before the overlay");
    ads.createLogUI(20, 15);
    ASSERT_TRUE(ads.logField());
    EXPECT_EQ(ads.logField()->parent(), stage.get());
    // The second argument of createLogUI is the vertical position.
    EXPECT_DOUBLE_EQ(ads.logField()->y(), 15);
    ads.log("show banner");
    EXPECT_EQ(ads.logText(), "show banner");
}
