#pragma once
// Stand-in for the web leaderboard: opens the configured board page in the browser with the board
// identifier (and a score where one is passed). Does nothing while no page is configured; the
// browser layer refuses anything but an http or https address.
#include <optional>
#include <string>

class WebLeaderboard {
public:
    // The address that would be opened, or "" when no page is configured.
    static std::string boardUrl(std::optional<double> score);
    // Whether a board page is configured that the browser layer would open.
    static bool configured();
    // True when the board page was handed to the browser.
    static bool showBoard(std::optional<double> score = std::nullopt);
};
