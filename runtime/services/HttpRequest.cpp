/*
 * Turns a GET or a form POST into one transfer at the shared HttpClient and keeps the outcome for
 * listeners. get() and post() both go through start(), which clears the last result and stores the
 * id the client returns. The client later hands the result to finish(), which fills the fields and
 * dispatches the event. An id of 0 means that no transfer is under way.
 */
#include "runtime/services/HttpRequest.h"

#include "runtime/events/Event.h"
#include "runtime/services/HttpClient.h"
#include "runtime/services/Settings.h"

namespace rt {
namespace {

// Percent-encoding of a form name or value (RFC 3986 unreserved characters stay as they are).
std::string formEscape(const std::string& s) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are read as unsigned so that c >> 4 stays within 0 to 15 from 0x80 up; a space (0x20)
    // becomes "%20".
    for (unsigned char c : s) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

}  // namespace

HttpRequest::HttpRequest()
    : timeoutMs_(static_cast<long>(Settings::getPositive(Settings::HTTP_TIMEOUT_MS, 30000))),
      maxAnswerBytes_(static_cast<std::size_t>(Settings::getPositive(Settings::HTTP_MAX_ANSWER_BYTES, 1 << 20))) {}

HttpRequest::~HttpRequest() { cancel(); }

std::string HttpRequest::encodeForm(const Fields& fields) {
    std::string out;
    for (auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += formEscape(name) + '=' + formEscape(value);
    }
    return out;
}

void HttpRequest::get(const std::string& url) { start(false, url, ""); }

void HttpRequest::post(const std::string& url, const Fields& fields) { start(true, url, encodeForm(fields)); }

void HttpRequest::start(bool isPost, const std::string& url, std::string body) {
    // transfer_ holds a single id, so the old transfer must go before the new id overwrites it.
    cancel();
    url_ = url;
    answer_.clear();
    error_.clear();
    status_ = 0;
    state_ = State::Pending;
    transfer_ = HttpClient::instance().start(this, isPost, url, std::move(body), timeoutMs_, maxAnswerBytes_);
}

void HttpRequest::cancel() {
    // After finish() has zeroed the id, a cancel leaves the state and answer in place.
    if (transfer_ == 0) return;
    HttpClient::instance().cancel(transfer_);
    transfer_ = 0;
    if (state_ == State::Pending) state_ = State::Idle;
}

void HttpRequest::finish(State state, int status, std::string answer, std::string error) {
    // All fields are set before the dispatch, so a listener reads the final result.
    transfer_ = 0;
    state_ = state;
    status_ = status;
    answer_ = std::move(answer);
    error_ = std::move(error);
    const char* type = state == State::Complete ? COMPLETE : state == State::SecurityError ? SECURITY_ERROR : IO_ERROR;
    dispatchEvent(Event(type));
}

}  // namespace rt
