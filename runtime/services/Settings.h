#pragma once
// Every outside address and switch of the game in one place, with compiled-in defaults.
//
// A value is looked up in this order:
//   1. an override set in this run with Settings::set (tests, developer tools);
//   2. the environment variable "RATS_" + name (for example RATS_AD_IDS_HOST=http://127.0.0.1:8080);
//   3. the compiled-in default below.
// The environment is read at every lookup, so a test may change it between calls.
//
// No real outside host is contacted by default: both HTTP hosts are empty, and a request to an
// empty address fails at once like a network failure. The outbound pages are empty too, so the
// browser is not opened for them until a value is configured.
//
// | name                    | default                      | meaning                                          |
// |-------------------------|------------------------------|--------------------------------------------------|
// | AD_IDS_HOST             | ""                           | scheme and host of the ad-identifier file        |
// | LEVEL_LINK_HOST         | ""                           | scheme and host of the level-link script         |
// | SPONSOR_HOST            | ""                           | the web sponsor's home page (scheme and host)    |
// | SOLUTION_PAGE           | ""                           | the sponsor's solution page on a social network  |
// | STUDIO_PAGE             | ""                           | the developer studio's home page                 |
// | TUTORIAL_PAGE           | ""                           | the level editor's tutorial page                 |
// | ACHIEVEMENT_GUIDE_PAGE  | ""                           | left empty on purpose                            |
// | HIGHSCORES_PAGE         | ""                           | left empty on purpose                            |
// | CREDITS_MAIL            | ""                           | the address behind the credits' mail link        |
// | LEADERBOARD_PAGE        | ""                           | the web leaderboard's board view                 |
// | LEADERBOARD_BOARD_ID    | ""                           | the board identifier handed to the leaderboard   |
// | STORE_FOLDER            | $XDG_DATA_HOME/rats, or ~/.local/share/rats | folder of the local store files   |
// | AD_<CATEGORY>_BANNER    | ""                           | built-in banner unit of the first ad network     |
// | AD_<CATEGORY>_INTERSTITIAL | ""                        | built-in interstitial unit of the first network  |
// | AD_<CATEGORY>_PLACEMENT | ""                           | built-in placement of the second ad network      |
// | DEVELOPER_CHORD_KEY     | "D"                          | letter that completes the developer chord        |
// | HTTP_TIMEOUT_MS         | "30000"                      | default time-out of an HTTP request              |
// | HTTP_MAX_ANSWER_BYTES   | "1048576"                    | default cap on the size of an HTTP answer        |
// | TODAY                   | ""                           | "YYYY-MM-DD" taken as today's date instead of the system's (see Calendar) |
// | PLATFORM                | ""                           | the platform whose branches the mobile services take: "" (this desktop build), "android" or "ios" |
// | RENDERER                | "" (chosen by the machine)   | how a window draws: gpu, gpu-frame, software,    |
// |                         |                              | surface (see Runtime.h)                          |
// | FRAME_LOG               | ""                           | file that a window run writes one line per frame |
// |                         |                              | into (timings, marks, memory; see FrameLog.h)    |
//
// <CATEGORY> is one of PUZZLE, KIDS, SIMULATION, CASUAL, GIRLS, OTHER.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Settings {
public:
    static constexpr const char* AD_IDS_HOST = "AD_IDS_HOST";
    static constexpr const char* LEVEL_LINK_HOST = "LEVEL_LINK_HOST";
    static constexpr const char* SPONSOR_HOST = "SPONSOR_HOST";
    static constexpr const char* SOLUTION_PAGE = "SOLUTION_PAGE";
    static constexpr const char* STUDIO_PAGE = "STUDIO_PAGE";
    static constexpr const char* TUTORIAL_PAGE = "TUTORIAL_PAGE";
    static constexpr const char* ACHIEVEMENT_GUIDE_PAGE = "ACHIEVEMENT_GUIDE_PAGE";
    static constexpr const char* HIGHSCORES_PAGE = "HIGHSCORES_PAGE";
    static constexpr const char* CREDITS_MAIL = "CREDITS_MAIL";
    static constexpr const char* LEADERBOARD_PAGE = "LEADERBOARD_PAGE";
    static constexpr const char* LEADERBOARD_BOARD_ID = "LEADERBOARD_BOARD_ID";
    static constexpr const char* STORE_FOLDER = "STORE_FOLDER";
    static constexpr const char* DEVELOPER_CHORD_KEY = "DEVELOPER_CHORD_KEY";
    static constexpr const char* HTTP_TIMEOUT_MS = "HTTP_TIMEOUT_MS";
    static constexpr const char* HTTP_MAX_ANSWER_BYTES = "HTTP_MAX_ANSWER_BYTES";
    static constexpr const char* TODAY = "TODAY";
    static constexpr const char* PLATFORM = "PLATFORM";
    static constexpr const char* RENDERER = "RENDERER";
    static constexpr const char* FRAME_LOG = "FRAME_LOG";

    // Paths below the hosts.
    static constexpr const char* AD_IDS_PATH = "/AdIDs/AdIDs.xml";
    static constexpr const char* LEVEL_LINK_PATH = "/scripts/plumcrate/_qdx3LinkLevel_.php";
    static constexpr const char* ADD_WEB_PATH = "/freegamesforyoursite.php";

    enum class AdUnit { Banner, Interstitial, Placement };

    // The value of a setting (see the lookup order above). An unknown name gives "" and a trace.
    static std::string get(std::string_view name);
    static bool known(std::string_view name);
    static std::vector<std::string> names();
    // Overrides a setting for the rest of the run; clear() returns it to the environment or default.
    static void set(std::string_view name, std::string value);
    static void clear(std::string_view name);
    static void clearAll();

    // Full addresses: the host (with "http://" put in front when it has no scheme) followed by the
    // path; "" while the host is empty.
    static std::string adIdsUrl();
    static std::string levelLinkUrl();
    static std::string sponsorHomePage();
    static std::string sponsorAddWebPage();
    static std::string solutionPage() { return get(SOLUTION_PAGE); }
    static std::string studioPage() { return get(STUDIO_PAGE); }
    static std::string tutorialPage() { return get(TUTORIAL_PAGE); }
    static std::string achievementGuidePage() { return get(ACHIEVEMENT_GUIDE_PAGE); }
    static std::string highscoresPage() { return get(HIGHSCORES_PAGE); }
    // "mailto:" followed by the address; "" while the address is empty.
    static std::string creditsMailLink();
    static std::string leaderboardPage() { return get(LEADERBOARD_PAGE); }
    static std::string leaderboardBoardId() { return get(LEADERBOARD_BOARD_ID); }
    static std::string storeFolder() { return get(STORE_FOLDER); }

    // The built-in ad unit of a category ("puzzle", "kids", "simulation", "casual", "girls", "other",
    // compared exactly); nothing for any other category.
    static std::optional<std::string> adUnit(std::string_view category, AdUnit unit);

    // The developer chord's letter as an upper-case key code ('A'..'Z'); 'D' when the setting
    // is not a single letter.
    static char developerChordKey();

    // Whole-number settings; the fallback when the text is not a positive whole number.
    static long long getPositive(std::string_view name, long long fallback);

    // Joins a host setting and a path as described for adIdsUrl.
    static std::string joinHost(const std::string& host, std::string_view path);
};

}  // namespace rt
