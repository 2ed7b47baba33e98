#pragma once
// The share-link dialog: posts the level to the level-link web script and shows the link it answers,
// to be opened with a click or copied. The editor makes one per share command with the document's
// text and the script's address, adds it on top of itself and drops it on "CLOSE".
//
// The request is a form post with one field, `level`: the letter "c", then for each UTF-16 code unit
// of the text its two-digit lower-case hexadecimal value, then "o". The script's format is fixed
// outside the program and holds only units 0x10 to 0xFF: tabs, line breaks and every letter beyond
// U+00FF (Cyrillic included) are left out, so a name or nick in such letters reaches the server
// without them.
//
// The answer is outside input. Only a successful HTTP answer whose text, trimmed, is an http or https
// address of printable ASCII (no blanks, no control characters, at most kMaxLinkLength characters)
// counts as a link; anything else (the script's "error", an empty body, an error page, a failed or
// timed-out request, an answer over the size cap) shows "WRONG CODE LEVEL". The time-out and size
// cap are the HTTP settings'. Closing copies the text to the clipboard only while a link is shown.
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

class ClassControllBadges;
namespace rt {
class HttpRequest;
class MouseEvent;
class TextEvent;
class TextField;
}

class ClassChareLevel : public rt::Sprite {
public:
    static constexpr const char* LINK_READY = "LINK_READY";
    static constexpr const char* CLOSE = "CLOSE";
    static constexpr const char* WAITING = "Wait a moment, please...";
    static constexpr const char* WRONG = "WRONG CODE LEVEL";
    static constexpr std::size_t kMaxLinkLength = 2048;
    static constexpr double kOkXWithLink = 473;

    enum class State { Waiting, LinkShown, ErrorShown, Closed };

    std::shared_ptr<rt::MovieClip> movieShare;

    // Builds the dialog and sends the request at once. Without the "shareLevel" art nothing is built
    // or sent (isOpen() is false).
    ClassChareLevel(const std::string& documentText, const std::string& address);
    ~ClassChareLevel() override;

    bool isOpen() const { return movieShare != nullptr; }
    State state() const { return state_; }
    // The link shown ("" unless a link is shown).
    const std::string& link() const { return link_; }

    void closeShare(rt::MouseEvent& e);

    // The posted value of `level` for a document text.
    static std::string encodeLevel(const std::string& text);
    // The link in an answer: the trimmed text when it is an acceptable address, "" otherwise.
    static std::string linkFromAnswer(const std::string& answer);

private:
    void requestDone(rt::Event& e);
    void linkReady(rt::Event& e);
    void copyText(rt::MouseEvent& e);
    void linkClicked(rt::TextEvent& e);
    void copyMessage();
    void close();

    std::shared_ptr<rt::HttpRequest> request_;
    std::shared_ptr<ClassControllBadges> badges_;
    std::shared_ptr<rt::TextField> message_;
    std::string answer_;  // the script's answer, "" after a failure
    std::string link_;
    bool answered_ = false;
    State state_ = State::Waiting;
};
