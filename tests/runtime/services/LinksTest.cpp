/*
 * Checks which addresses Links passes to an opener, and that the clipboard keeps text with and
 * without SDL video. The Links tests install a recording opener, so an accepted address lands in a
 * vector instead of starting a browser. Both clipboard tests depend on the state of SDL's video
 * subsystem, which belongs to the whole process.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Trace.h"
#include "runtime/services/Clipboard.h"
#include "runtime/services/Links.h"

using rt::Links;

namespace {

class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Links::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The recording opener holds a pointer to this fixture, so it must be replaced before the
    // fixture is destroyed.
    void TearDown() override { Links::setOpener(previous_); }
    std::vector<std::string> opened;

private:
    Links::Opener previous_;
};

}  // namespace

TEST_F(LinksTest, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"http://sponsor.test/", true},
        {"https://sponsor.test/freegamesforyoursite.php?x=1#top", true},
        {"HTTPS://Sponsor.Test", true},
        {"http://user@host.test:8080/path", true},
        {"mailto:team@studio.test", true},
        {"tutorial", false},  // the editor's bare word
        {"", false},
        {"http://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://files.test/", false},
        {"http://host.test/a b", false},
        {"http://host.test/\nsecond", false},
        {" http://host.test/", false},
        {"//host.test/", false},
    };
    for (const Case& c : cases) {
        // One fixture serves all cases, so the record is emptied each round; otherwise an earlier
        // address would break the comparison below.
        opened.clear();
        rt::TraceCapture traces;
        EXPECT_EQ(Links::openUrl(c.url), c.opens) << c.url;
        // isAllowed must only judge: had it opened the address too, the record would hold two
        // entries.
        EXPECT_EQ(Links::isAllowed(c.url), c.opens) << c.url;
        if (c.opens) {
            EXPECT_EQ(opened, std::vector<std::string>{c.url});
            EXPECT_TRUE(traces.lines().empty());
        } else {
            EXPECT_TRUE(opened.empty()) << c.url;
            EXPECT_TRUE(traces.contains("not opened")) << c.url;
        }
    }
}

TEST_F(LinksTest, ABrowserThatCannotStartIsReportedNotRaised) {
    Links::setOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Links::openUrl("https://sponsor.test/"));
}

TEST(Clipboard, KeepsTextWithoutAWindow) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    rt::Clipboard::setText("Wait a moment, please...");
    EXPECT_EQ(rt::Clipboard::text(), "Wait a moment, please...");
    EXPECT_TRUE(rt::Clipboard::hasText());
    rt::Clipboard::setText("");
    EXPECT_FALSE(rt::Clipboard::hasText());
}

TEST(Clipboard, UsesTheSystemClipboardWhenVideoIsUp) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    rt::Clipboard::setText("http://link.test/level?id=1 ✓");
    EXPECT_EQ(rt::Clipboard::text(), "http://link.test/level?id=1 ✓");
    // Balances the init above, because the other clipboard test requires video to be down.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
