/*
 * Runs HttpRequest against servers on the loopback address and checks how requests end: with a
 * complete, ioError or securityError event. A typical test hooks an Outcome to a request, starts
 * it with get or post, then runs frames until the Outcome has recorded an event. The servers work
 * in threads of their own, while the events are expected on the test's thread as frames run.
 * Requests share one HttpClient instance, so the fixture runs frames after a test until no request
 * is active or a limit is reached.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServiceTestSupport.h"
#include "runtime/services/HttpClient.h"
#include "runtime/services/HttpRequest.h"
#include "runtime/services/Settings.h"

using rt::HttpRequest;
using testsupport::runFramesUntil;

namespace {

// A real HTTP server on the loopback address, on a free port, in a thread of its own.
class LoopbackServer {
public:
    // Routes are registered before the thread starts and the port is bound before listening, so
    // url() is usable once the constructor returns. The loop at the end holds it until the server
    // reports that it is running.
    LoopbackServer() {
        server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("first line\nсыр\n", "text/plain; charset=utf-8");
        });
        // Echoes what the server decoded, joined by bars, so one string comparison covers the
        // content type and both form fields.
        server_.Post("/link", [](const httplib::Request& req, httplib::Response& res) {
            std::string type = req.get_header_value("Content-Type");
            res.set_content(type + "|" + req.get_param_value("level") + "|" + req.get_param_value("nick"), "text/plain");
        });
        server_.Get("/forbidden", [](const httplib::Request&, httplib::Response& res) {
            res.status = 403;
            res.set_content("no", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Takes about 1.5 s (150 steps of 10 ms) unless the destructor raises stopping_, which
            // is looked at between steps.
            for (int i = 0; i < 150 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // 2 << 20 is 2,097,152 bytes. The body goes out with a Content-Length, so a client can
            // know the size before the data.
            res.set_content(std::string(2 << 20, 'x'), "text/plain");
        });
        server_.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Called again with a growing offset: 32 blocks of 65,536 bytes reach 2 MiB, then
            // done() ends the body. No total length is announced ahead.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= (2u << 20)) {
                    sink.done();
                    return true;
                }
                std::string block(64 * 1024, 'y');
                return sink.write(block.data(), block.size());
            });
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "file:///etc/passwd");
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/text");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // Raised before stop() so that a /slow handler leaves its loop early; otherwise the join
        // could wait for the rest of its 1.5 s.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    // The path is appended as it is, so it must start with a slash.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    // Written by the destroying thread and read in a handler's thread, hence atomic.
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

// A server that answers every connection with fixed bytes and hangs up: for broken answers.
class RawServer {
public:
    explicit RawServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in addr is still 0, so the kernel picks a free one; getsockname then reads it
        // back in network byte order.
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Listening starts before the thread does, so a client that connects early waits in the
        // backlog until accept() is reached.
        listen(fd_, 4);
        thread_ = std::thread([this] {
            // One connection is served, then the thread ends, so a further reply needs a new
            // RawServer.
            int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buf[4096];
            // Takes in the request before answering: closing a socket with unread data can reset
            // the connection and lose the reply on its way.
            [[maybe_unused]] ssize_t n = read(client, buf, sizeof buf);
            [[maybe_unused]] ssize_t w = write(client, reply_.data(), reply_.size());
            close(client);
        });
    }
    ~RawServer() {
        // On Linux this wakes an accept() that is still blocked and makes it fail, so the join
        // returns even if no client ever came.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }

private:
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Counts the events of one request and checks that they arrive on the test's (main) thread.
struct Outcome {
    std::vector<std::string> events;
    bool onMainThread = true;
    // Call it on the thread that runs the frames, as its id is the one compared later. The
    // listeners keep a pointer to this Outcome, so it must stay in place while the request can
    // still report.
    void watch(HttpRequest& r) {
        auto main = std::this_thread::get_id();
        for (const char* type : {HttpRequest::COMPLETE, HttpRequest::IO_ERROR, HttpRequest::SECURITY_ERROR})
            r.addEventListener(type, [this, main](rt::Event& e) {
                events.push_back(e.type());
                if (std::this_thread::get_id() != main) onMainThread = false;
            });
    }
    bool ended() const { return !events.empty(); }
};

class HttpTest : public ::testing::Test {
protected:
    // The server member is still alive here, so leftover requests can finish against it before it
    // is stopped.
    void TearDown() override {
        rt::Settings::clearAll();
        runFramesUntil([] { return rt::HttpClient::instance().activeCount() == 0; }, 2000);
    }
    LoopbackServer server;
};

}  // namespace

TEST_F(HttpTest, GetDeliversTheTextBetweenFrames) {
    HttpRequest request;
    Outcome outcome;
    outcome.watch(request);
    request.get(server.url("/text"));
    EXPECT_TRUE(request.pending());
    EXPECT_FALSE(outcome.ended());  // never inside the call
    ASSERT_TRUE(runFramesUntil([&] { return outcome.ended(); }));
    EXPECT_EQ(outcome.events, std::vector<std::string>{"complete"});
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_EQ(request.state(), HttpRequest::State::Complete);
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.answer(), "first line\nсыр\n");
    // Exactly one event per request.
    testsupport::runFramesFor(50);
    EXPECT_EQ(outcome.events.size(), 1u);
}

TEST_F(HttpTest, RedirectsWithinHttpAreFollowed) {
    HttpRequest request;
    Outcome outcome;
    outcome.watch(request);
    request.get(server.url("/redirect"));
    ASSERT_TRUE(runFramesUntil([&] { return outcome.ended(); }));
    // The 302 step raises no event of its own; the one event belongs to the final answer, which is
    // the text of /text.
    EXPECT_EQ(outcome.events, std::vector<std::string>{"complete"});
    EXPECT_EQ(request.answer(), "first line\nсыр\n");
}

TEST_F(HttpTest, FormPostSendsEncodedFieldsAndReadsTheAnswer) {
    HttpRequest request;
    Outcome outcome;
    outcome.watch(request);
    // The nick holds characters with a meaning in form data: a raw & would split the field and a
    // raw + would be read as a space.
    request.post(server.url("/link"), {{"level", "c3c786d6co"}, {"nick", "a b&c=d+é"}});
    ASSERT_TRUE(runFramesUntil([&] { return outcome.ended(); }));
    ASSERT_EQ(outcome.events, std::vector<std::string>{"complete"});
    EXPECT_EQ(request.answer(), "application/x-www-form-urlencoded|c3c786d6co|a b&c=d+é");
}

TEST(HttpForm, EncodesNamesAndValues) {
    EXPECT_EQ(HttpRequest::encodeForm({{"level", "c616263o"}}), "level=c616263o");
    // A space becomes %20 rather than +, é becomes its two UTF-8 bytes C3 A9, and ~ stays as it
    // is.
    EXPECT_EQ(HttpRequest::encodeForm({{"a b", "x&y=z"}, {"n", "é~"}}), "a%20b=x%26y%3Dz&n=%C3%A9~");
    EXPECT_EQ(HttpRequest::encodeForm({}), "");
}

TEST_F(HttpTest, RefusalsAreSecurityErrors) {
    // The number is the status expected afterwards: that of the refused answer, or 0 where the
    // URL's scheme is refused and no HTTP answer exists.
    const std::pair<std::string, int> cases[] = {
        {server.url("/forbidden"), 403},
        {server.url("/missing"), 404},
        {server.url("/to-file"), 302},  // a redirect away from http is refused
        {"file:///etc/passwd", 0},
        {"ftp://127.0.0.1/file", 0},
        {"javascript:alert(1)", 0},
    };
    for (auto& [url, status] : cases) {
        SCOPED_TRACE(url);
        HttpRequest request;
        Outcome outcome;
        outcome.watch(request);
        request.get(url);
        // A refusal is not reported inside get() either, so callers may finish their own setup
        // first.
        EXPECT_FALSE(outcome.ended());
        ASSERT_TRUE(runFramesUntil([&] { return outcome.ended(); }));
        EXPECT_EQ(outcome.events, std::vector<std::string>{"securityError"});
        EXPECT_EQ(request.status(), status);
        EXPECT_FALSE(request.error().empty());
    }
}

TEST_F(HttpTest, AnEmptyHostFailsOnTheNextFrameLikeANetworkFailure) {
    ASSERT_EQ(rt::Settings::levelLinkUrl(), "");
    HttpRequest request;
    Outcome outcome;
    outcome.watch(request);
    request.post(rt::Settings::levelLinkUrl(), {{"level", "co"}});
    EXPECT_FALSE(outcome.ended());
    // One pass of the queue is enough, as no network answer is awaited.
    rt::MainQueue::run();
    EXPECT_EQ(outcome.events, std::vector<std::string>{"ioError"});
    // The text tells this case apart from a real network failure, which raises the same event.
    EXPECT_NE(request.error().find("host setting is empty"), std::string::npos);
}

TEST_F(HttpTest, ASlowAnswerPastTheTimeOutIsAnIoError) {
    HttpRequest request;
    request.setTimeoutMs(200);
    Outcome outcome;
    outcome.watch(request);
    auto start = std::chrono::steady_clock::now();
    request.get(server.url("/slow"));
    ASSERT_TRUE(runFramesUntil([&] { return outcome.ended(); }));
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(outcome.events, std::vector<std::string>{"ioError"});
    EXPECT_NE(request.error().find("within 200 ms"), std::string::npos) << request.error();
    // Well below the 1.5 s that /slow takes, so the request cannot have waited for the answer. The
    // lower bound leaves 10 ms of slack under the 200 ms.
    EXPECT_LT(elapsed, std::chrono::milliseconds(1200));
    EXPECT_GE(elapsed, std::chrono::milliseconds(190));
}

TEST_F(HttpTest, AnAnswerOverTheCapIsAnIoError) {
    // The first path announces its size, the second does not, so there the cap has to act on the
    // bytes as they arrive.
    for (const char* path : {"/huge", "/huge-chunked"}) {
        SCOPED_TRACE(path);
        HttpRequest request;
        request.setMaxAnswerBytes(64 * 1024);
        Outcome outcome;
        outcome.watch(request);
        request.get(server.url(path));
        ASSERT_TRUE(runFramesUntil([&] { return outcome.ended(); }));
        EXPECT_EQ(outcome.events, std::vector<std::string>{"ioError"});
        EXPECT_NE(request.error().find("larger than 65536 bytes"), std::string::npos) << request.error();
        // The part received before the cap was hit is not handed out.
        EXPECT_TRUE(request.answer().empty());
    }
    // Within the cap the same answer arrives whole.
    HttpRequest request;
    request.setMaxAnswerBytes(4 << 20);
    Outcome outcome;
    outcome.watch(request);
    request.get(server.url("/huge-chunked"));
    ASSERT_TRUE(runFramesUntil([&] { return outcome.ended(); }));
    EXPECT_EQ(outcome.events, std::vector<std::string>{"complete"});
    EXPECT_EQ(request.answer().size(), 2u << 20);
}

TEST_F(HttpTest, BrokenAnswersAreIoErrors) {
    // In order: no status line, 9 body bytes where 100 were promised, a chunk size that is not
    // hexadecimal, and a hang-up without a single byte.
    const char* replies[] = {
        "this is not HTTP at all\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ncut short",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nbad chunk\r\n",
        "",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        // Declared before the request, so it is destroyed after it.
        RawServer raw(reply);
        HttpRequest request;
        request.setTimeoutMs(3000);
        Outcome outcome;
        outcome.watch(request);
        request.get(raw.url());
        ASSERT_TRUE(runFramesUntil([&] { return outcome.ended(); }));
        EXPECT_EQ(outcome.events, std::vector<std::string>{"ioError"});
        EXPECT_FALSE(request.error().empty());
    }
}

TEST_F(HttpTest, NobodyListeningIsAnIoError) {
    // A port that was free a moment ago and has nobody listening now.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    // The port number has to be read before close(), while the socket still holds it.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);

    HttpRequest request;
    Outcome outcome;
    outcome.watch(request);
    request.get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x");
    ASSERT_TRUE(runFramesUntil([&] { return outcome.ended(); }));
    EXPECT_EQ(outcome.events, std::vector<std::string>{"ioError"});
}

TEST_F(HttpTest, ARequesterGoneBeforeTheAnswerIsLeftAlone) {
    auto request = std::make_unique<HttpRequest>();
    bool called = false;
    request->addEventListener(HttpRequest::COMPLETE, [&](rt::Event&) { called = true; });
    request->get(server.url("/slow"));
    EXPECT_EQ(rt::HttpClient::instance().activeCount(), 1u);
    request.reset();
    // The count drops as soon as the request is destroyed, with no frame run in between.
    EXPECT_EQ(rt::HttpClient::instance().activeCount(), 0u);
    testsupport::runFramesFor(200);
    EXPECT_FALSE(called);

    // Cancelled: no event either, and the request can be used again.
    HttpRequest again;
    Outcome outcome;
    outcome.watch(again);
    again.get(server.url("/text"));
    // Takes effect at once: the state is Idle before another frame runs.
    again.cancel();
    EXPECT_EQ(again.state(), HttpRequest::State::Idle);
    testsupport::runFramesFor(100);
    EXPECT_FALSE(outcome.ended());
    again.get(server.url("/text"));
    ASSERT_TRUE(runFramesUntil([&] { return outcome.ended(); }));
    // Exactly one event: the cancelled get adds nothing, even after the same object was started
    // again.
    EXPECT_EQ(outcome.events, std::vector<std::string>{"complete"});
}

TEST_F(HttpTest, AListenerMayDestroyAnotherRequestThatEndedInTheSameFrame) {
    auto first = std::make_shared<HttpRequest>();
    auto second = std::make_shared<HttpRequest>();
    bool secondCalled = false;
    // Captures the local pointer by reference, so the reset destroys the second request while its
    // own failure is still due to be reported.
    first->addEventListener(HttpRequest::IO_ERROR, [&](rt::Event&) { second.reset(); });
    second->addEventListener(HttpRequest::IO_ERROR, [&](rt::Event&) { secondCalled = true; });
    // Both fail at once and are reported in the same poll, the first one first.
    first->get("");
    second->get("");
    rt::MainQueue::run();
    EXPECT_EQ(second, nullptr);
    EXPECT_FALSE(secondCalled);
}

TEST_F(HttpTest, AListenerMayDropItsOwnRequestOrStartANewOne) {
    auto request = std::make_shared<HttpRequest>();
    int completions = 0;
    std::string secondAnswer;
    // Captures request by reference; a copied shared_ptr would make the request own itself through
    // its listener, and the reset below would not free it.
    request->addEventListener(HttpRequest::COMPLETE, [&](rt::Event&) {
        if (++completions == 1) {
            // Starts the next get while the event of the previous one is still being delivered, on
            // the same object and with the same listener.
            request->get(server.url("/redirect"));
        } else {
            // Copied out first, because the answer goes away with the request.
            secondAnswer = request->answer();
            request.reset();  // the last owner lets go while its listener runs
        }
    });
    request->get(server.url("/text"));
    // The pointer becomes null in the second completion, so this waits for both answers.
    ASSERT_TRUE(runFramesUntil([&] { return request == nullptr; }));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(secondAnswer, "first line\nсыр\n");
}
