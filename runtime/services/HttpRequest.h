#pragma once
// One HTTP request: a GET of a text file or a form POST with a text answer.
//
// The transfer runs in the background of the frame loop; exactly one of three events reports its
// end, on the main thread between frames, never inside get() or post():
//   "complete"       the answer arrived (answer() holds it, status() the HTTP status);
//   "ioError"        no answer: network failure, time-out, an answer over the size cap, a broken
//                    answer, or an empty address (an unset host setting);
//   "securityError"  refused: an address that is not http or https, or an HTTP status of 400 up.
// error() says why. Destroying or cancelling the request drops its transfer: no event comes, and an
// answer arriving later is thrown away without touching the request. A request owned by a
// shared_ptr is kept alive while its listeners run, so a listener may drop the last reference.
//
// Defaults come from the settings HTTP_TIMEOUT_MS and HTTP_MAX_ANSWER_BYTES. Redirects are followed
// (at most five, only to http and https).
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/events/EventDispatcher.h"

namespace rt {

class HttpRequest : public EventDispatcher {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";

    enum class State { Idle, Pending, Complete, IoError, SecurityError };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    HttpRequest();
    ~HttpRequest() override;

    // Starts a request; one that is still pending is cancelled first.
    void get(const std::string& url);
    // A POST of application/x-www-form-urlencoded fields.
    void post(const std::string& url, const Fields& fields);
    void cancel();

    void setTimeoutMs(long ms) { timeoutMs_ = ms > 0 ? ms : 1; }
    long timeoutMs() const { return timeoutMs_; }
    void setMaxAnswerBytes(std::size_t bytes) { maxAnswerBytes_ = bytes; }
    std::size_t maxAnswerBytes() const { return maxAnswerBytes_; }

    State state() const { return state_; }
    bool pending() const { return state_ == State::Pending; }
    const std::string& url() const { return url_; }
    const std::string& answer() const { return answer_; }
    int status() const { return status_; }
    const std::string& error() const { return error_; }

    // "a=1&b=x%20y": names and values percent-encoded.
    static std::string encodeForm(const Fields& fields);

private:
    friend class HttpClient;
    void start(bool isPost, const std::string& url, std::string body);
    // Called by the client on the main thread when the transfer has ended.
    void finish(State state, int status, std::string answer, std::string error);

    std::uint64_t transfer_ = 0;
    State state_ = State::Idle;
    long timeoutMs_;
    std::size_t maxAnswerBytes_;
    std::string url_;
    std::string answer_;
    std::string error_;
    int status_ = 0;
};

}  // namespace rt
