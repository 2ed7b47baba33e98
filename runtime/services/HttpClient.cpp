/*
 * Runs HTTP transfers on one curl multi handle without blocking, driven by a poller on the main
 * queue. start() registers a transfer under a new id, poll() moves the transfers on, notes how
 * each ended and then reports to the owning request, and cancel() drops one without a report. A
 * start that fails at once takes the same path as a finished transfer, so its owner also hears of
 * it from poll() and not from inside start().
 */
#include "runtime/services/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <vector>

#include "runtime/core/MainQueue.h"
#include "runtime/services/HttpRequest.h"

namespace rt {

// Held by unique_ptr because curl keeps the addresses of the transfer and its error buffer; moving
// the pointer into the map leaves them valid. The owner is a plain pointer, so a request that goes
// away before its report must cancel first.
struct HttpClient::Transfer {
    HttpRequest* owner = nullptr;
    CURL* easy = nullptr;
    std::string body;
    std::size_t cap = 0;
    long timeoutMs = 0;
    bool overflow = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Set once the transfer has ended and waits to be reported.
    bool done = false;
    HttpRequest::State state = HttpRequest::State::Pending;
    int status = 0;
    std::string error;
};

namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Whether a transfer was redirected away from http and https.
bool leftTheWeb(CURL* easy) {
    char* url = nullptr;
    // The string belongs to the easy handle, so this has to run before release().
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
    std::string effective = url ? url : "";
    return !startsWithNoCase(effective, "http://") && !startsWithNoCase(effective, "https://");
}

// Called by curl from within curl_multi_perform. With a cap of 1000 and 900 bytes stored, a piece
// of 200 is refused whole, while one of 100 just fits. The flag tells poll() why the transfer
// broke off, since curl itself reports a plain write error.
std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    std::size_t n = size * count;
    if (t->body.size() + n > t->cap) {
        t->overflow = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

}  // namespace

HttpClient& HttpClient::instance() {
    // Never destroyed: the frame poller may outlive any static destructor order.
    static HttpClient* client = new HttpClient();
    return *client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    // The poller holds this pointer, so the client has to outlive the queue's use of it.
    MainQueue::addPoller([this] { poll(); });
}

HttpClient::~HttpClient() {
    // Easy handles leave the multi handle before that is cleaned up.
    for (auto& [id, t] : transfers_) release(*t);
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::uint64_t HttpClient::start(HttpRequest* owner, bool isPost, const std::string& url, std::string body,
                                long timeoutMs, std::size_t maxAnswerBytes) {
    std::uint64_t id = nextId_++;
    auto t = std::make_unique<Transfer>();
    t->owner = owner;
    t->cap = maxAnswerBytes;
    t->timeoutMs = timeoutMs;
    // Files the transfer as already ended, for the next poll() to report. It moves t into the map,
    // so t must not be used afterwards.
    auto failNow = [&](HttpRequest::State state, std::string why) {
        t->done = true;
        t->state = state;
        t->error = std::move(why);
        transfers_.emplace(id, std::move(t));
        return id;
    };
    if (url.empty()) return failNow(HttpRequest::State::IoError, "no address: the host setting is empty");
    if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://"))
        return failNow(HttpRequest::State::SecurityError, "only http and https addresses are fetched");

    CURL* e = curl_easy_init();
    if (!e) return failNow(HttpRequest::State::IoError, "the HTTP library could not start a transfer");
    t->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // The game makes a request now and then; no idle connection is kept open between them.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "rats");
    // Stops an answer whose announced length is too large before its body arrives; onData()
    // catches those that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxAnswerBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // The id and not a pointer, so poll() finds the transfer through the map and can pass over one
    // that is no longer there.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    // curl makes its own copy, as body is gone once start() returns.
    if (isPost) curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        // Cleared so that release() does not free the handle a second time when the failure is
        // reported.
        t->easy = nullptr;
        return failNow(HttpRequest::State::IoError, "the HTTP library could not start a transfer");
    }
    transfers_.emplace(id, std::move(t));
    return id;
}

// Removes the handle from the multi handle before freeing it, the order curl requires. Does
// nothing for a transfer that never got a handle or was released before.
void HttpClient::release(Transfer& t) {
    if (!t.easy) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
}

// An unknown or already reported id is ignored. A transfer that has ended but waits for its report
// is dropped too, and its owner is not called.
void HttpClient::cancel(std::uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    release(*it->second);
    transfers_.erase(it);
}

void HttpClient::poll() {
    if (transfers_.empty()) return;
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    // Does what can be done now and returns without waiting, so a transfer usually takes many
    // polls.
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto it = transfers_.find(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv)));
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        t.done = true;
        CURLcode code = msg->data.result;
        // Stays 0 when no HTTP answer came, as after a failed connection.
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.status = static_cast<int>(status);
        if (code == CURLE_OK) {
            // curl counts an error page as a success, so a 404 arrives here with CURLE_OK and is
            // turned into a failure by its status.
            if (status >= 400) {
                t.state = HttpRequest::State::SecurityError;
                t.error = "refused with HTTP status " + std::to_string(status);
            } else {
                t.state = HttpRequest::State::Complete;
            }
        } else if (t.overflow || code == CURLE_FILESIZE_EXCEEDED) {
            t.state = HttpRequest::State::IoError;
            t.error = "the answer is larger than " + std::to_string(t.cap) + " bytes";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            t.state = HttpRequest::State::IoError;
            t.error = "no answer within " + std::to_string(t.timeoutMs) + " ms";
        } else if (code == CURLE_UNSUPPORTED_PROTOCOL && leftTheWeb(t.easy)) {
            // A redirect to another scheme (file:, ftp: ...); a broken answer gives the same code.
            t.state = HttpRequest::State::SecurityError;
            t.error = std::string("refused: ") + (t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code));
        } else {
            t.state = HttpRequest::State::IoError;
            t.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        }
    }

    // Report in id order. A report may cancel or start other transfers, so each is looked up afresh.
    std::vector<std::uint64_t> finished;
    // Listed before any report runs: a transfer started by a listener that fails at once waits for
    // the next poll.
    for (auto& [id, t] : transfers_)
        if (t->done) finished.push_back(id);
    for (std::uint64_t id : finished) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        // Taken out of the map before the report, so a cancel() of this id from a listener finds
        // nothing and cannot free the transfer in use.
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);
        release(*t);
        HttpRequest* owner = t->owner;
        // A request owned by a shared_ptr stays alive while its listeners run.
        std::shared_ptr<EventDispatcher> keep = owner->weak_from_this().lock();
        // The body goes along on success and with an error status, so a refusal's page can be
        // read; after a timeout without such a status the partial body is dropped.
        owner->finish(t->state, t->status, t->state == HttpRequest::State::Complete || t->status >= 400 ? std::move(t->body) : "",
                      std::move(t->error));
    }
}

}  // namespace rt
