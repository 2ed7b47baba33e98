/*
 * Answers lookups of named settings from the overrides of this run, then the environment, then a
 * table of defaults. The table also decides which names exist: get() and set() trace a name it
 * lacks. The helpers that build addresses, ad units, the key letter and numbers go through get(),
 * so a changed override or environment shows at their next call.
 */
#include "runtime/services/Settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>

#include "runtime/core/Trace.h"

namespace rt {
namespace {

// adUnit() compares these exactly, and adUnitName() puts them in upper case: "kids" with Banner
// gives "AD_KIDS_BANNER". A category added here gets its three settings in the table without
// further entries.
const char* const kCategories[] = {"puzzle", "kids", "simulation", "casual", "girls", "other"};

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string adUnitName(std::string_view category, Settings::AdUnit unit) {
    const char* suffix = unit == Settings::AdUnit::Banner         ? "_BANNER"
                         : unit == Settings::AdUnit::Interstitial ? "_INTERSTITIAL"
                                                                  : "_PLACEMENT";
    return "AD_" + upper(category) + suffix;
}

std::string homeFolder() {
    // An empty HOME counts as unset. The user database is asked next, and the current folder is
    // the last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// The XDG base directory rules: XDG_DATA_HOME counts only when it is an absolute path.
std::string defaultStoreFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : homeFolder() + "/.local/share";
    return base + "/rats";
}

// name -> compiled-in default; the store folder's default is computed at lookup.
const std::map<std::string, std::string, std::less<>>& defaults() {
    // Filled once, at first use. std::less<> lets find() take a string_view without building a
    // string.
    static const std::map<std::string, std::string, std::less<>> table = [] {
        std::map<std::string, std::string, std::less<>> t = {
            {Settings::AD_IDS_HOST, ""},
            {Settings::LEVEL_LINK_HOST, ""},
            {Settings::SPONSOR_HOST, ""},
            {Settings::SOLUTION_PAGE, ""},
            {Settings::STUDIO_PAGE, ""},
            {Settings::TUTORIAL_PAGE, ""},
            {Settings::ACHIEVEMENT_GUIDE_PAGE, ""},
            {Settings::HIGHSCORES_PAGE, ""},
            {Settings::CREDITS_MAIL, ""},
            {Settings::LEADERBOARD_PAGE, ""},
            {Settings::LEADERBOARD_BOARD_ID, ""},
            {Settings::STORE_FOLDER, ""},
            {Settings::DEVELOPER_CHORD_KEY, "D"},
            {Settings::HTTP_TIMEOUT_MS, "30000"},
            {Settings::HTTP_MAX_ANSWER_BYTES, "1048576"},
            {Settings::TODAY, ""},
            {Settings::PLATFORM, ""},
            {Settings::RENDERER, ""},
            {Settings::FRAME_LOG, ""},
        };
        // Six categories with three units each add 18 names, so that known() accepts them and
        // get() does not trace them.
        for (const char* c : kCategories)
            for (auto u : {Settings::AdUnit::Banner, Settings::AdUnit::Interstitial, Settings::AdUnit::Placement})
                t[adUnitName(c, u)] = "";
        return t;
    }();
    return table;
}

std::map<std::string, std::string, std::less<>>& overrides() {
    static std::map<std::string, std::string, std::less<>> o;
    return o;
}

}  // namespace

bool Settings::known(std::string_view name) { return defaults().find(name) != defaults().end(); }

std::vector<std::string> Settings::names() {
    std::vector<std::string> out;
    for (auto& [name, value] : defaults()) out.push_back(name);
    return out;
}

std::string Settings::get(std::string_view name) {
    auto d = defaults().find(name);
    if (d == defaults().end()) {
        trace("Settings: unknown setting " + std::string(name));
        return "";
    }
    std::string value = d->second;
    // An override wins even when it is empty, and a variable that is set but empty also replaces
    // the default. With RATS_HTTP_TIMEOUT_MS set to nothing, get() gives "" and getPositive() then
    // returns its fallback.
    if (auto o = overrides().find(name); o != overrides().end())
        value = o->second;
    else if (const char* env = std::getenv(("RATS_" + std::string(name)).c_str()))
        value = env;
    // An empty store folder would put the files at the root of the file system.
    if (name == STORE_FOLDER && value.empty()) return defaultStoreFolder();
    return value;
}

void Settings::set(std::string_view name, std::string value) {
    if (!known(name)) {
        trace("Settings: unknown setting " + std::string(name));
        return;
    }
    overrides()[std::string(name)] = std::move(value);
}

void Settings::clear(std::string_view name) {
    if (auto o = overrides().find(name); o != overrides().end()) overrides().erase(o);
}

void Settings::clearAll() { overrides().clear(); }

std::string Settings::joinHost(const std::string& host, std::string_view path) {
    // An unset host must not yield a bare path, so the result is empty as well.
    if (host.empty()) return "";
    std::string base = host.find("://") == std::string::npos ? "http://" + host : host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + std::string(path);
}

std::string Settings::adIdsUrl() { return joinHost(get(AD_IDS_HOST), AD_IDS_PATH); }
std::string Settings::levelLinkUrl() { return joinHost(get(LEVEL_LINK_HOST), LEVEL_LINK_PATH); }
std::string Settings::sponsorHomePage() { return joinHost(get(SPONSOR_HOST), ""); }
std::string Settings::sponsorAddWebPage() { return joinHost(get(SPONSOR_HOST), ADD_WEB_PATH); }

std::string Settings::creditsMailLink() {
    std::string address = get(CREDITS_MAIL);
    return address.empty() ? "" : "mailto:" + address;
}

std::optional<std::string> Settings::adUnit(std::string_view category, AdUnit unit) {
    // The list is searched before get() is called, so an unknown category returns nullopt without
    // a trace. A known category with nothing configured returns an empty string instead.
    for (const char* c : kCategories)
        if (category == c) return get(adUnitName(category, unit));
    return std::nullopt;
}

char Settings::developerChordKey() {
    std::string v = get(DEVELOPER_CHORD_KEY);
    // "d" gives 'D' and "k" gives 'K', while "7" or "F1" falls through to 'D'.
    if (v.size() == 1 && std::isalpha(static_cast<unsigned char>(v[0])))
        return static_cast<char>(std::toupper(static_cast<unsigned char>(v[0])));
    return 'D';
}

long long Settings::getPositive(std::string_view name, long long fallback) {
    std::string v = get(name);
    long long n = 0;
    // from_chars accepts neither leading blanks nor a plus sign, and end must reach the end of the
    // text. So " 30", "+30", "30s", "0", "-5" and a number too large for long long all give the
    // fallback.
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return fallback;
    return n;
}

}  // namespace rt
