/*
 * Checks how key state follows keyboard events, using a plain dispatcher in place of a real stage.
 * The helpers send key-down and key-up events to it, and the tests read the answers through static
 * queries of ClassKeys. That state is shared by the whole process, so each test clears it on the
 * way in and out, and pairs init() with destroy(). Loss of focus arrives by another path, through
 * the application object.
 */
#include <gtest/gtest.h>

#include "runtime/core/Application.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/services/Settings.h"
#include "src/shell/ClassKeys.h"

namespace {

class ClassKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 'K' has code 75, so the tests can press the chord key by either form.
        rt::Settings::set(rt::Settings::DEVELOPER_CHORD_KEY, "K");
        ClassKeys::init(stage);
        ClassKeys::falsePress();
    }
    void TearDown() override {
        ClassKeys::falsePress();
        ClassKeys::destroy();
        // Settings are shared too, so the chord letter must not reach later tests.
        rt::Settings::clearAll();
    }
    void down(std::uint32_t code, bool alt = false) {
        rt::KeyboardEvent e(rt::KeyboardEvent::KEY_DOWN, code);
        // The modifier flag travels apart from the code, so a test can report Alt with another
        // key.
        e.altKey = alt;
        stage.dispatchEvent(e);
    }
    void up(std::uint32_t code, bool alt = false) {
        rt::KeyboardEvent e(rt::KeyboardEvent::KEY_UP, code);
        e.altKey = alt;
        stage.dispatchEvent(e);
    }
    // The dispatcher outlives the listening, as TearDown() calls destroy() before the fixture's
    // members end.
    rt::EventDispatcher stage;
};

}  // namespace

TEST_F(ClassKeysTest, EachTrackedKeyIsHeldFromPressToRelease) {
    struct Key { std::uint32_t code; bool (*get)(); };
    const Key keys[] = {
        {16, ClassKeys::is_shift}, {17, ClassKeys::is_ctrl}, {32, ClassKeys::is_space},
        {37, ClassKeys::is_left}, {38, ClassKeys::is_up}, {39, ClassKeys::is_right}, {40, ClassKeys::is_down},
        {46, ClassKeys::is_DEL}, {49, ClassKeys::is_1}, {54, ClassKeys::is_6}, {67, ClassKeys::is_C},
        {69, ClassKeys::is_E}, {73, ClassKeys::is_I}, {82, ClassKeys::is_R}, {75, ClassKeys::is_chordKey},
    };
    for (auto& k : keys) {
        EXPECT_FALSE(k.get()) << k.code;
        down(k.code);
        down(k.code);  // auto-repeat keeps it held
        EXPECT_TRUE(k.get()) << k.code;
        EXPECT_EQ(ClassKeys::getKeyCode(), k.code);
        // One release ends the hold even after two presses: the state is a flag, not a count.
        up(k.code);
        EXPECT_FALSE(k.get()) << k.code;
    }
}

TEST_F(ClassKeysTest, UntrackedKeysOnlyMoveTheLastCodeAndTransitions) {
    down(36);  // Home
    EXPECT_EQ(ClassKeys::getKeyCode(), 36u);
    EXPECT_TRUE(ClassKeys::isKeyDownWas());
    EXPECT_FALSE(ClassKeys::is_R() || ClassKeys::is_shift() || ClassKeys::is_alt());
    up(82);  // a release without a press is harmless
    EXPECT_FALSE(ClassKeys::is_R());
    // The two transition answers describe the latest event, so this release turns the first off
    // and the second on.
    EXPECT_FALSE(ClassKeys::isKeyDownWas());
    EXPECT_TRUE(ClassKeys::isKeyUpWas());
}

TEST_F(ClassKeysTest, AltFollowsTheModifier) {
    down(18, true);
    EXPECT_TRUE(ClassKeys::is_alt());
    down(82, true);
    up(82, true);
    EXPECT_TRUE(ClassKeys::is_alt());  // still held
    up(18, false);
    EXPECT_FALSE(ClassKeys::is_alt());
    // No press of code 18 comes here; the flag on C alone sets Alt.
    down(67, true);  // Alt reported with another key
    EXPECT_TRUE(ClassKeys::is_alt());
    up(67, false);
    EXPECT_FALSE(ClassKeys::is_alt());
}

TEST_F(ClassKeysTest, ChordNeedsAllFourAtOnce) {
    down(17);
    down(16);
    down(18, true);
    EXPECT_FALSE(ClassKeys::isChordHeld());
    down('K', true);
    EXPECT_TRUE(ClassKeys::isChordHeld());
    // Alt stays reported on this release, so Shift is the one part of the chord that is lost.
    up(16, true);
    EXPECT_FALSE(ClassKeys::isChordHeld());
}

TEST_F(ClassKeysTest, FalsePressAndFocusLossClearEverything) {
    down(82);
    down(17, true);
    ClassKeys::falsePress();
    EXPECT_FALSE(ClassKeys::is_R() || ClassKeys::is_ctrl() || ClassKeys::is_alt());
    // Clearing the held keys keeps the last code, 17 from the press above, and counts as a
    // release.
    EXPECT_EQ(ClassKeys::getKeyCode(), 17u);
    EXPECT_TRUE(ClassKeys::isKeyUpWas());

    // A key held while the window loses focus must not stay stuck.
    down(37);
    down('K');
    rt::Application::instance().notifyDeactivate();
    EXPECT_FALSE(ClassKeys::is_left());
    EXPECT_FALSE(ClassKeys::is_chordKey());
    // The application object is shared, so it is made active again for later tests.
    rt::Application::instance().notifyActivate();
}

TEST_F(ClassKeysTest, DestroyStopsListening) {
    // TearDown() calls destroy() again after this, so a second call has to be harmless.
    ClassKeys::destroy();
    down(82);
    EXPECT_FALSE(ClassKeys::is_R());
}
