// The share-link dialog against a stand-in for the level-link script on 127.0.0.1: what it posts,
// which answers count as a link, and that nothing but a checked http or https link is ever opened.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "EditorScreenFixture.h"
#include "LinkServer.h"
#include "runtime/events/TextEvent.h"
#include "runtime/services/Clipboard.h"
#include "src/EditorLevels/ClassChareLevel.h"

namespace {

// A test puts a dialog on the stage with open or openOn, runs frames until it has left the Waiting
// state, and then judges it by its clip, the clipboard, the count of CLOSE events and opened_, the
// list of addresses that were opened.
class Share : public EditorScreenFixture {
protected:
    void SetUp() override {
        EditorScreenFixture::SetUp();
        startProgram();
        // A known text on the clipboard lets a test tell "nothing was copied" from "the link was
        // copied".
        rt::Clipboard::setText("before");
    }
    void TearDown() override {
        // The fixture's own hold on the dialog is dropped while the program it was shown in still
        // exists.
        dialog.reset();
        EditorScreenFixture::TearDown();
    }
    // A failed ASSERT returns from this helper only, so the calling test runs on; the same goes
    // for waitForAnswer and clickLink.
    void open(const std::string& address, const std::string& text = "<xml/>") {
        dialog = std::make_shared<ClassChareLevel>(text, address);
        ASSERT_TRUE(dialog->isOpen());
        runtime().stage().addChild(dialog);
        dialog->addEventListener(ClassChareLevel::CLOSE, [this](rt::Event&) { ++closes; });
    }
    void openOn(LinkServer& server, const std::string& text = "<xml/>") {
        open(server.host() + rt::Settings::LEVEL_LINK_PATH, text);
    }
    // Frames until the answer is shown (the request runs in the background between frames).
    void waitForAnswer(int ms = 8000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (dialog->state() == ClassChareLevel::State::Waiting && std::chrono::steady_clock::now() < until) {
            steps(1);
            // The sleep gives the background request real time to finish; the deadline is there to
            // keep a lost answer from hanging the test.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_NE(dialog->state(), ClassChareLevel::State::Waiting) << "no answer came";
    }
    std::string message() { return textOf(dialog->movieShare, "message"); }
    // False both for a hidden button and for one that is not in the clip, so EXPECT_FALSE on it
    // does not prove that the button exists.
    bool visible(const char* name) {
        auto b = find(dialog->movieShare, name);
        return b && b->visible();
    }
    // A click on the link text (the dialog hears it as the field's link event).
    void clickLink() {
        auto field = std::dynamic_pointer_cast<rt::TextField>(find(dialog->movieShare, "message"));
        ASSERT_TRUE(field);
        rt::Rectangle b = field->getBounds(&runtime().stage());
        clickAt(b.x + b.width / 2, b.y + 10);  // the first line, centred
    }
    std::shared_ptr<ClassChareLevel> dialog;
    int closes = 0;
};

}  // namespace

// The expected strings show the format: a leading c, two hex digits for each code unit kept, and a
// closing o. For "abc" that is c, 61, 62, 63, o. A line break is 0x0A, below the range, so "a\nb"
// gives c6162o.
TEST(ShareEncoding, HexOfCodeUnitsFrom0x10To0xFFOnly) {
    EXPECT_EQ(ClassChareLevel::encodeLevel("abc"), "c616263o");
    EXPECT_EQ(ClassChareLevel::encodeLevel("a\nb"), "c6162o");
    EXPECT_EQ(ClassChareLevel::encodeLevel("a\tb\r"), "c6162o");
    EXPECT_EQ(ClassChareLevel::encodeLevel(""), "co");
    EXPECT_EQ(ClassChareLevel::encodeLevel("\x10\x7f\xc3\xbf"), "c107fffo");      // 0x10, 0x7F, U+00FF
    EXPECT_EQ(ClassChareLevel::encodeLevel("Крыса x"), "c2078o");                 // Cyrillic is left out
    EXPECT_EQ(ClassChareLevel::encodeLevel("\xf0\x9f\x90\x80!"), "c21o");         // so are surrogate pairs
}

TEST(ShareAnswer, OnlyATrimmedHttpOrHttpsAddressIsALink) {
    struct Case {
        const char* answer;
        const char* link;
    };
    for (const Case& c : {Case{"http://levels.example/l/12", "http://levels.example/l/12"},
                          Case{"  https://levels.example/l?id=3&x=1\r\n", "https://levels.example/l?id=3&x=1"},
                          Case{"HTTPS://Levels.example/", "HTTPS://Levels.example/"}, Case{"error", ""},
                          Case{"error\n", ""}, Case{"", ""}, Case{"   \n", ""}, Case{"file:///etc/passwd", ""},
                          Case{"javascript:alert(1)", ""}, Case{"mailto:a@b.example", ""},
                          Case{"http://a.example/\x01x", ""}, Case{"http://a.example/ x", ""},
                          Case{"http://a.example/\xe2\x80\xae", ""}, Case{"http://", ""}, Case{"http:///path", ""},
                          Case{"<a href=\"http://x.example\">x</a>", ""}, Case{"tutorial", ""}}) {
        EXPECT_EQ(ClassChareLevel::linkFromAnswer(c.answer), c.link) << c.answer;
    }
    // Length is limited as well: these 5017 characters would otherwise be a link.
    EXPECT_EQ(ClassChareLevel::linkFromAnswer("http://a.example/" + std::string(5000, 'a')), "");
}

TEST_F(Share, WaitsWithCancelThenShowsTheLinkOpensItOnceAndCopiesItOnClose) {
    LinkServer server({200, "http://levels.example/l/42\n"});
    openOn(server, "<xml>\n  <jopa nameLevel=\"Крыса\"/>\n</xml>");
    // Checked before waitForAnswer runs a frame: while the request is out, Cancel is the one
    // button of the three that shows.
    EXPECT_EQ(message(), ClassChareLevel::WAITING);
    EXPECT_TRUE(visible("but_cancel"));
    EXPECT_FALSE(visible("but_ok"));
    EXPECT_FALSE(visible("but_copy"));
    waitForAnswer();
    EXPECT_EQ(server.posted(), std::vector<std::string>{ClassChareLevel::encodeLevel("<xml>\n  <jopa nameLevel=\"Крыса\"/>\n</xml>")});
    // The line above would pass even if encodeLevel were wrong, so the digits are spelled out
    // here. The line breaks and the Cyrillic name are gone, which leaves nameLevel with 3d2222, an
    // empty value.
    EXPECT_EQ(server.posted()[0], "c3c786d6c3e20203c6a6f7061206e616d654c6576656c3d22222f3e3c2f786d6c3eo");
    EXPECT_EQ(dialog->state(), ClassChareLevel::State::LinkShown);
    EXPECT_EQ(message(), "http://levels.example/l/42");
    EXPECT_EQ(textOf(dialog->movieShare, "caption"), "YOUR  LEVEL  LINK");
    EXPECT_EQ(textOf(dialog->movieShare, "tck"), "Click the link to play this level:");
    EXPECT_FALSE(visible("but_cancel"));
    EXPECT_TRUE(visible("but_copy"));
    EXPECT_TRUE(visible("but_ok"));
    EXPECT_EQ(find(dialog->movieShare, "but_ok")->x(), ClassChareLevel::kOkXWithLink);

    clickLink();
    // The second click must leave opened_ at one entry.
    clickLink();
    EXPECT_EQ(opened_, std::vector<std::string>{"http://levels.example/l/42"});
    clickOn(dialog->movieShare, "but_copy");
    EXPECT_EQ(rt::Clipboard::text(), "http://levels.example/l/42");
    // Overwriting the clipboard shows that OK copies the link again, and that the text is not left
    // over from the copy button.
    rt::Clipboard::setText("something else");
    // The local pointer keeps the clip alive past the close, so that its removal from the parent
    // and the loss of its message field can be checked.
    auto clip = dialog->movieShare;
    clickOn(clip, "but_ok");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rt::Clipboard::text(), "http://levels.example/l/42");
    EXPECT_FALSE(clip->parent());
    EXPECT_FALSE(clip->getChildByName("message"));
}

TEST_F(Share, ARedirectToALinkIsFollowed) {
    LinkServer server({200, "", 0, "/final"});
    openOn(server);
    waitForAnswer();
    EXPECT_EQ(dialog->link(), "http://levels.example/after-redirect");
}

TEST_F(Share, EveryOtherAnswerShowsWrongCodeLevelOpensNothingAndCopiesNothing) {
    // Set before the dialogs are opened. The late case answers after 2500 ms, far past these 400,
    // while waitForAnswer allows 8000, so it is the dialog that gives up and not the test.
    rt::Settings::set(rt::Settings::HTTP_TIMEOUT_MS, "400");
    struct Case {
        const char* what;
        LinkServer::Answer answer;
    };
    const std::string hostile[] = {"file:///etc/passwd", "javascript:alert(document.cookie)", "http://x.example/\x07\x1b[2J",
                                   "<a href=\"javascript:x\">http://x.example</a>"};
    std::vector<Case> cases = {{"error", {200, "error"}},
                               {"error and a line break", {200, "error\n"}},
                               {"an empty body", {200, ""}},
                               {"a 500 page", {500, "<html><body>http://x.example/oops</body></html>"}},
                               {"a 404 page", {404, "http://x.example/"}},
                               {"10 MB", {200, "http://x.example/" + std::string(10 << 20, 'a')}},
                               {"past the time-out", {200, "http://x.example/late", 2500}}};
    // Case::what keeps a bare pointer into the string, so hostile has to outlive cases.
    for (const std::string& h : hostile) cases.push_back({h.c_str(), {200, h}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole loop, so the count and the clipboard are put back by hand.
        closes = 0;
        rt::Clipboard::setText("before");
        LinkServer server(c.answer);
        openOn(server);
        waitForAnswer();
        EXPECT_EQ(dialog->state(), ClassChareLevel::State::ErrorShown);
        EXPECT_EQ(message(), ClassChareLevel::WRONG);
        EXPECT_TRUE(visible("but_ok"));
        EXPECT_FALSE(visible("but_copy"));
        EXPECT_FALSE(visible("but_cancel"));
        // The error text gets the same click as a link would. The loop does not clear opened_, so
        // the one check after it covers every case.
        clickLink();
        clickOn(dialog->movieShare, "but_ok");
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(rt::Clipboard::text(), "before");
    }
    EXPECT_TRUE(opened_.empty());
}

TEST_F(Share, NobodyListening) {
    // A port taken and given back at once: nothing listens there.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system to pick a free one at bind;
    // getsockname then reads back which one it was.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    const int port = ntohs(a.sin_port);
    ::close(fd);
    open("http://127.0.0.1:" + std::to_string(port) + rt::Settings::LEVEL_LINK_PATH);
    waitForAnswer();
    EXPECT_EQ(message(), ClassChareLevel::WRONG);
    EXPECT_TRUE(opened_.empty());
}

TEST_F(Share, CancelWhileWaitingClosesAtOnceAndALaterAnswerChangesNothing) {
    LinkServer server({200, "http://levels.example/l/1", 600});
    openOn(server);
    auto clip = dialog->movieShare;
    clickOn(clip, "but_cancel");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(dialog->state(), ClassChareLevel::State::Closed);
    EXPECT_EQ(rt::Clipboard::text(), "before");
    EXPECT_FALSE(clip->parent());
    // Frames go on for 1200 ms, twice the server's delay of 600, so the late answer has time to
    // reach the closed dialog; a second CLOSE or a change of state would show below.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
    while (std::chrono::steady_clock::now() < until) {
        steps(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(dialog->state(), ClassChareLevel::State::Closed);
    EXPECT_TRUE(opened_.empty());
}
