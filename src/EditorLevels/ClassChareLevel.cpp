/*
 * Sends a level to a server and shows the link that comes back. The constructor builds the window
 * and posts the encoded text; requestDone records the outcome and dispatches LINK_READY, and
 * linkReady then shows either the checked link or an error. state_ moves from Waiting to LinkShown
 * or ErrorShown and ends at Closed, and the handlers test it so that late or repeated events do
 * nothing. Closing goes through close, which releases the request, the badges and the clip before
 * it dispatches CLOSE.
 */
#include "src/EditorLevels/ClassChareLevel.h"

#include <cctype>

#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TextEvent.h"
#include "runtime/services/Clipboard.h"
#include "runtime/services/HttpRequest.h"
#include "runtime/services/Links.h"
#include "runtime/text/Utf8.h"
#include "src/Badges/ClassControllBadges.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ClassInformGame.h"
#include "src/shell/ClassLinks.h"

namespace {

// Only s is folded to lower case, so prefix must be given in lower case.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Adds or removes a click handler by the same name and method, so a removal matches its earlier
// addition. A button missing from the clip is skipped.
void hookClick(const std::shared_ptr<rt::MovieClip>& clip, const char* name, ClassChareLevel* owner,
               void (ClassChareLevel::*m)(rt::MouseEvent&), bool on) {
    auto b = ScreenArt::child(clip, name);
    if (!b) return;
    if (on) b->addEventListener(rt::MouseEvent::CLICK, owner, m);
    else b->removeEventListener(rt::MouseEvent::CLICK, owner, m);
}

void show(const std::shared_ptr<rt::MovieClip>& clip, const char* name, bool on) {
    if (auto b = ScreenArt::child(clip, name)) b->setVisible(on);
}

void setText(const std::shared_ptr<rt::MovieClip>& clip, const char* name, const std::string& text) {
    if (auto t = ScreenArt::child<rt::TextField>(clip, name)) t->setText(text);
}

}  // namespace

// Writes the text as two hex digits per character between "c" and "o". "A", a line break and "B"
// give "c4142o": the line break, 0x0A, is below 0x10 and is left out.
std::string ClassChareLevel::encodeLevel(const std::string& text) {
    static const char* digits = "0123456789abcdef";
    std::string out = "c";
    // Code points from U+10000 up are two surrogate units, both past 0xFF: left out like the rest.
    for (char32_t c : rt::Utf8::decode(text)) {
        if (c < 0x10 || c > 0xFF) continue;
        out += digits[c >> 4];
        out += digits[c & 0xF];
    }
    return out + "o";
}

// Returns the link, or an empty string when a test fails. Trimming comes first, so a line break
// after the link does no harm, while a space, control character or non-ASCII byte inside it
// rejects the whole answer.
std::string ClassChareLevel::linkFromAnswer(const std::string& answer) {
    std::size_t b = 0, e = answer.size();
    while (b < e && std::isspace(static_cast<unsigned char>(answer[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(answer[e - 1]))) --e;
    std::string link = answer.substr(b, e - b);
    if (link.empty() || link.size() > kMaxLinkLength) return "";
    for (unsigned char c : link)
        if (c <= 0x20 || c >= 0x7F) return "";
    if (!startsWithNoCase(link, "http://") && !startsWithNoCase(link, "https://")) return "";
    return rt::Links::isAllowed(link) ? link : "";
}

ClassChareLevel::ClassChareLevel(const std::string& documentText, const std::string& address) {
    movieShare = ScreenArt::interfaceClip("shareLevel");
    if (!movieShare) {
        // Without the clip no request is sent, and the Closed state makes close() return at once,
        // without a CLOSE event.
        state_ = State::Closed;
        return;
    }
    message_ = ScreenArt::child<rt::TextField>(movieShare, "message");
    hookClick(movieShare, "but_cancel", this, &ClassChareLevel::closeShare, true);
    show(movieShare, "but_ok", false);
    show(movieShare, "but_copy", false);
    setText(movieShare, "message", WAITING);
    setText(movieShare, "tck", "");
    addChild(movieShare);

    addEventListener(LINK_READY, this, &ClassChareLevel::linkReady);
    request_ = std::make_shared<rt::HttpRequest>();
    // All three outcomes lead to requestDone, which tells them apart by the request's state. They
    // are attached before post() so that an early result is not missed.
    for (const char* type : {rt::HttpRequest::COMPLETE, rt::HttpRequest::IO_ERROR, rt::HttpRequest::SECURITY_ERROR})
        request_->addEventListener(type, this, &ClassChareLevel::requestDone);
    request_->post(address, {{"level", encodeLevel(documentText)}});
}

ClassChareLevel::~ClassChareLevel() {
    // Covers an object dropped without close(), which would already have reset request_.
    if (request_) request_->cancel();
}

void ClassChareLevel::requestDone(rt::Event&) {
    if (state_ != State::Waiting || !request_) return;
    // A completed request with a status outside 200 to 299 counts as failed, so the body of a 404
    // page is not read as a link.
    const bool ok = request_->state() == rt::HttpRequest::State::Complete && request_->status() >= 200 &&
                    request_->status() < 300;
    answer_ = ok ? request_->answer() : "";
    answered_ = ok;
    dispatchEvent(rt::Event(LINK_READY));
}

void ClassChareLevel::linkReady(rt::Event&) {
    if (state_ != State::Waiting) return;
    // The cancel button gives way to the OK button; both lead to closeShare.
    hookClick(movieShare, "but_cancel", this, &ClassChareLevel::closeShare, false);
    show(movieShare, "but_cancel", false);
    hookClick(movieShare, "but_ok", this, &ClassChareLevel::closeShare, true);
    // An empty link_ stands for a failed request as well as a rejected answer, so one branch
    // handles both.
    link_ = answered_ ? linkFromAnswer(answer_) : "";
    if (link_.empty()) {
        show(movieShare, "but_ok", true);
        setText(movieShare, "message", WRONG);
        state_ = State::ErrorShown;
        return;
    }
    state_ = State::LinkShown;
    if (auto ok = ScreenArt::child(movieShare, "but_ok")) {
        ok->setX(kOkXWithLink);
        ok->setVisible(true);
    }
    show(movieShare, "but_copy", true);
    hookClick(movieShare, "but_copy", this, &ClassChareLevel::copyText, true);
    if (message_) {
        message_->setSelectable(true);
        message_->setBackground(true);
        message_->setBackgroundColor(0xFFFFFF);
        message_->setBorder(true);
        message_->setBorderColor(0x000000);
        // The link's text and target are the checked address, set as plain text with a format:
        // nothing of the answer is read as markup.
        message_->setText(link_);
        rt::TextFormat f;
        f.underline = true;
        f.size = 11;
        f.color = 0x0000FF;
        f.url = link_;
        message_->setTextFormat(f);
        message_->addEventListener(rt::TextEvent::LINK, this, &ClassChareLevel::linkClicked);
    }
    setText(movieShare, "caption", "YOUR  LEVEL  LINK");
    setText(movieShare, "tck", "Click the link to play this level:");
    // The tracker is created only once a link is shown, with this window's clip as the container
    // for its pop-ups.
    badges_ = std::make_shared<ClassControllBadges>(movieShare);
    // Level -1 matches only missions defined with -1, which the clearing of level-tied counts
    // leaves alone. Value 0 makes the report count against the mission's upper limit.
    badges_->updateBadges(-1, ClassInformGame::EVENT_COUNT_JOINT_OBJECTS, 0);
}

// Opens the link once; later clicks do nothing.
void ClassChareLevel::linkClicked(rt::TextEvent&) {
    if (message_) message_->removeEventListener(rt::TextEvent::LINK, this, &ClassChareLevel::linkClicked);
    if (!link_.empty()) ClassLinks::goToLink(link_);
}

void ClassChareLevel::copyText(rt::MouseEvent&) { copyMessage(); }

void ClassChareLevel::copyMessage() {
    if (!message_) return;
    message_->setSelection(0, 10000);
    message_->setAlwaysShowSelection(true);
    // The clipboard receives the field's whole text; the selection above only marks it on screen.
    rt::Clipboard::setText(message_->text());
}

void ClassChareLevel::closeShare(rt::MouseEvent&) {
    // A listener of CLOSE may drop the last outside reference, so this one keeps the object alive
    // until close() has returned.
    auto keep = shared_from_this();
    close();
}

// May be called repeatedly, since a closed window returns at once. Closing while a link is shown
// also copies it to the clipboard, even if the copy button was not pressed; this needs message_,
// so it comes before the teardown.
void ClassChareLevel::close() {
    if (state_ == State::Closed) return;
    if (state_ == State::LinkShown) copyMessage();
    // Set before cancel(), so requestDone ignores any event the cancelling raises.
    state_ = State::Closed;
    if (request_) {
        request_->cancel();
        for (const char* type : {rt::HttpRequest::COMPLETE, rt::HttpRequest::IO_ERROR, rt::HttpRequest::SECURITY_ERROR})
            request_->removeEventListener(type, this, &ClassChareLevel::requestDone);
        request_.reset();
    }
    if (badges_) {
        badges_->destroy();
        badges_.reset();
    }
    removeEventListener(LINK_READY, this, &ClassChareLevel::linkReady);
    // Handlers are removed from all three buttons whichever state the window was in, before the
    // clip is released.
    for (auto [name, m] : {std::pair{"but_cancel", &ClassChareLevel::closeShare}, std::pair{"but_ok", &ClassChareLevel::closeShare},
                           std::pair{"but_copy", &ClassChareLevel::copyText}})
        hookClick(movieShare, name, this, m, false);
    if (message_) {
        message_->removeEventListener(rt::TextEvent::LINK, this, &ClassChareLevel::linkClicked);
        ScreenArt::detach(message_);
    }
    if (auto ok = ScreenArt::child(movieShare, "but_ok")) ScreenArt::detach(ok);
    ScreenArt::detach(movieShare);
    movieShare.reset();
    message_.reset();
    // Sent last, when the request, badges and clip are already released, so a listener finds the
    // window fully closed.
    dispatchEvent(rt::Event(CLOSE));
}
