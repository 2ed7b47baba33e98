#pragma once
// The transfers of every HttpRequest, on one libcurl multi handle that a frame poller drives
// (MainQueue::addPoller), so all results reach their requests on the main thread between frames.
// HttpRequest is the interface for the game; this class is its engine.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace rt {

class HttpRequest;

class HttpClient {
public:
    static HttpClient& instance();

    // Starts a transfer for the request and returns its id. Problems found at once (no address,
    // a scheme other than http or https) are reported like any other result, at the next poll.
    std::uint64_t start(HttpRequest* owner, bool isPost, const std::string& url, std::string body, long timeoutMs,
                        std::size_t maxAnswerBytes);
    // Drops a transfer; its result, if any arrives, is discarded.
    void cancel(std::uint64_t id);

    // Advances every transfer and reports those that ended (the frame poller calls this).
    void poll();
    // Transfers not yet reported (tests).
    std::size_t activeCount() const { return transfers_.size(); }

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    struct Transfer;  // one transfer's state; defined with the implementation

private:
    HttpClient();
    ~HttpClient();
    void release(Transfer& t);

    void* multi_ = nullptr;  // CURLM*
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace rt
