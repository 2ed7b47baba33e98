/*
 * Builds the address of a leaderboard page from the settings and hands it to the browser layer.
 * configured and showBoard share boardUrl, so the check and the opening use the same page and
 * board.
 */
#include "src/StructureGame/WebLeaderboard.h"

#include <cstdio>

#include "runtime/core/Trace.h"
#include "runtime/services/Links.h"
#include "runtime/services/Settings.h"
#include "src/shell/NumberText.h"

namespace {

std::string encode(const std::string& s) {
    std::string out;
    // The unsigned type keeps bytes above 127 positive, so each one prints as exactly two hex
    // digits. A space becomes "%20".
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

std::string WebLeaderboard::boardUrl(std::optional<double> score) {
    std::string page = rt::Settings::leaderboardPage();
    if (page.empty()) return "";
    // A page that already has a query, such as "page?x=1", is continued with "&"; otherwise "?"
    // starts one.
    std::string url = page + (page.find('?') == std::string::npos ? "?" : "&");
    url += "board=" + encode(rt::Settings::leaderboardBoardId());
    if (score) url += "&score=" + encode(numberText(*score));
    return url;
}

bool WebLeaderboard::configured() { return rt::Links::isAllowed(boardUrl(std::nullopt)); }

bool WebLeaderboard::showBoard(std::optional<double> score) {
    std::string url = boardUrl(score);
    if (url.empty()) {
        rt::trace("leaderboard: no board page configured");
        return false;
    }
    return rt::Links::openUrl(url);
}
