/*
 * Checks how Settings finds a value and how addresses, the store folder, ad units, numbers and
 * today's date are derived from it. A value set in code wins over the RATS_ environment variable,
 * which wins over the default. Both layers belong to the whole process, so each test must undo
 * what it changes: ScopedEnv restores variables, and the fixture clears the values set in code.
 * The last test covers date parsing by itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "runtime/core/Trace.h"
#include "runtime/services/Calendar.h"
#include "runtime/services/Settings.h"

using rt::Settings;

namespace {

// Sets or unsets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old text is copied at once, since the pointer from getenv may become invalid when
        // the environment changes.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    // Empty optional means the variable was not set, which differs from set to an empty string;
    // the destructor unsets in the first case and restores the empty text in the second.
    std::optional<std::string> old_;
};

class SettingsTest : public ::testing::Test {
protected:
    // Values set in code are static and would otherwise leak into the next test.
    void TearDown() override { Settings::clearAll(); }
};

}  // namespace

TEST_F(SettingsTest, NoOutsideHostByDefault) {
    for (const std::string& name : Settings::names()) {
        if (name == Settings::STORE_FOLDER || name == Settings::DEVELOPER_CHORD_KEY || name.rfind("HTTP_", 0) == 0) continue;
        // Unsets the variable so that a value from the developer's shell can't hide the default
        // being checked.
        ScopedEnv clean(("RATS_" + name).c_str(), nullptr);
        EXPECT_EQ(Settings::get(name), "") << name;
    }
    // These guards last to the end of the test. With no host or mail address, the built links must
    // be empty too, not a bare path or a lone "mailto:".
    ScopedEnv a("RATS_AD_IDS_HOST", nullptr), b("RATS_LEVEL_LINK_HOST", nullptr), c("RATS_SPONSOR_HOST", nullptr),
        d("RATS_CREDITS_MAIL", nullptr);
    EXPECT_EQ(Settings::adIdsUrl(), "");
    EXPECT_EQ(Settings::levelLinkUrl(), "");
    EXPECT_EQ(Settings::sponsorHomePage(), "");
    EXPECT_EQ(Settings::sponsorAddWebPage(), "");
    EXPECT_EQ(Settings::creditsMailLink(), "");
}

TEST_F(SettingsTest, EnvironmentOverridesDefaultAndSetOverridesEnvironment) {
    // The trailing slash is deliberate: joining must give one slash before AdIDs, not two.
    ScopedEnv host("RATS_AD_IDS_HOST", "http://127.0.0.1:8080/");
    EXPECT_EQ(Settings::adIdsUrl(), "http://127.0.0.1:8080/AdIDs/AdIDs.xml");
    Settings::set(Settings::AD_IDS_HOST, "https://ads.test");
    EXPECT_EQ(Settings::adIdsUrl(), "https://ads.test/AdIDs/AdIDs.xml");
    Settings::clear(Settings::AD_IDS_HOST);
    // Clearing drops only the value set in code, so the environment shows through again. get
    // returns it as written, slash included; the trimming belongs to the address builders.
    EXPECT_EQ(Settings::get(Settings::AD_IDS_HOST), "http://127.0.0.1:8080/");
}

TEST_F(SettingsTest, AddressesJoinHostAndPath) {
    Settings::set(Settings::LEVEL_LINK_HOST, "links.test");
    EXPECT_EQ(Settings::levelLinkUrl(), "http://links.test/scripts/plumcrate/_qdx3LinkLevel_.php");
    Settings::set(Settings::SPONSOR_HOST, "https://sponsor.test//");
    EXPECT_EQ(Settings::sponsorHomePage(), "https://sponsor.test");
    EXPECT_EQ(Settings::sponsorAddWebPage(), "https://sponsor.test/freegamesforyoursite.php");
    Settings::set(Settings::CREDITS_MAIL, "team@studio.test");
    EXPECT_EQ(Settings::creditsMailLink(), "mailto:team@studio.test");
}

TEST_F(SettingsTest, StoreFolderFollowsXdgRules) {
    ScopedEnv noOverride("RATS_STORE_FOLDER", nullptr);
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(Settings::storeFolder(), "/data/xdg/rats");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(Settings::storeFolder(), "/home/player/.local/share/rats");
    }
    {
        // A relative XDG_DATA_HOME is ignored, as the base directory rules say.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/path");
        EXPECT_EQ(Settings::storeFolder(), "/home/player/.local/share/rats");
    }
    ScopedEnv folder("RATS_STORE_FOLDER", "/tmp/rats-store");
    EXPECT_EQ(Settings::storeFolder(), "/tmp/rats-store");
    // An empty value set in code still hides the environment's folder, and the lookup then moves
    // on to the base directory rules.
    Settings::set(Settings::STORE_FOLDER, "");
    EXPECT_EQ(Settings::storeFolder(), "/home/player/.local/share/rats");
}

TEST_F(SettingsTest, AdUnitsExistForTheSixCategoriesOnly) {
    ScopedEnv unit("RATS_AD_SIMULATION_BANNER", "banner-unit");
    EXPECT_EQ(Settings::adUnit("simulation", Settings::AdUnit::Banner), "banner-unit");
    for (const char* c : {"puzzle", "kids", "simulation", "casual", "girls", "other"}) {
        // has_value tells a known category from an unknown one; it doesn't say that a unit is
        // configured. Category names are matched with their case, so "Simulation" below is
        // unknown.
        EXPECT_TRUE(Settings::adUnit(c, Settings::AdUnit::Interstitial).has_value()) << c;
        EXPECT_TRUE(Settings::adUnit(c, Settings::AdUnit::Placement).has_value()) << c;
    }
    EXPECT_FALSE(Settings::adUnit("Simulation", Settings::AdUnit::Banner).has_value());
    EXPECT_FALSE(Settings::adUnit("", Settings::AdUnit::Banner).has_value());
}

TEST_F(SettingsTest, DeveloperChordKeyIsOneLetter) {
    ScopedEnv clean("RATS_DEVELOPER_CHORD_KEY", nullptr);
    EXPECT_EQ(Settings::developerChordKey(), 'D');
    // A single letter is raised to upper case; an empty text, two letters or a digit give the
    // default D.
    for (auto [value, key] : {std::pair{"q", 'Q'}, {"Z", 'Z'}, {"", 'D'}, {"AB", 'D'}, {"7", 'D'}}) {
        Settings::set(Settings::DEVELOPER_CHORD_KEY, value);
        EXPECT_EQ(Settings::developerChordKey(), key) << value;
    }
}

TEST_F(SettingsTest, NumbersFallBackWhenNotPositiveWholeNumbers) {
    // The whole text must be a number above zero, so "12ms" is not read as 12 but gives the
    // fallback of 30000.
    for (auto [value, expected] : {std::pair{"250", 250LL}, {"0", 30000LL}, {"-5", 30000LL}, {"12ms", 30000LL}, {"", 30000LL}}) {
        Settings::set(Settings::HTTP_TIMEOUT_MS, value);
        EXPECT_EQ(Settings::getPositive(Settings::HTTP_TIMEOUT_MS, 30000), expected) << value;
    }
}

TEST_F(SettingsTest, UnknownNamesAreTracedAndEmpty) {
    rt::TraceCapture traces;
    EXPECT_EQ(Settings::get("NO_SUCH_SETTING"), "");
    // Setting an unknown name stores nothing, so the next get is still empty.
    Settings::set("NO_SUCH_SETTING", "x");
    EXPECT_EQ(Settings::get("NO_SUCH_SETTING"), "");
    EXPECT_TRUE(traces.contains("unknown setting NO_SUCH_SETTING"));
    EXPECT_FALSE(Settings::known("NO_SUCH_SETTING"));
    EXPECT_TRUE(Settings::known(Settings::LEADERBOARD_BOARD_ID));
}

TEST_F(SettingsTest, TodayIsTheSystemsDateUnlessTheSettingNamesOne) {
    ScopedEnv noOverride("RATS_TODAY", nullptr);
    auto systemDate = [] {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm counts years from 1900 and months from 0: November 2018 is held as 118 and 10.
        return rt::Calendar::Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    };
    // The declarations run left to right, so the tested call lies between two readings of the
    // clock and must match one of them.
    rt::Calendar::Date before = systemDate(), system = rt::Calendar::today(), after = systemDate();
    EXPECT_TRUE(system == before || system == after);  // midnight may pass in between

    Settings::set(Settings::TODAY, "2018-11-30");
    EXPECT_EQ(rt::Calendar::today(), (rt::Calendar::Date{2018, 11, 30}));
    {
        ScopedEnv env("RATS_TODAY", "2024-02-29");
        // The value set above would win over the environment, so it has to go first.
        Settings::clear(Settings::TODAY);
        EXPECT_EQ(rt::Calendar::today(), (rt::Calendar::Date{2024, 2, 29}));
    }
    rt::TraceCapture traces;
    Settings::set(Settings::TODAY, "tomorrow");
    // Text that is no date falls back to the system's date. Comparing just the year keeps a
    // passing midnight from mattering on nearly every day.
    EXPECT_EQ(rt::Calendar::today().year, system.year);
    EXPECT_TRUE(traces.contains("Calendar: TODAY is not a date (YYYY-MM-DD): tomorrow"));
}

TEST(Calendar, ParsesOnlyRealDates) {
    struct Case {
        const char* text;
        std::optional<rt::Calendar::Date> date;
    };
    // 1900 is no leap year because it divides by 100 but not by 400; 2000 divides by both. Digits
    // must fill the fixed width, so "2018-4-30" and a trailing space fail.
    const Case cases[] = {
        {"2018-12-01", rt::Calendar::Date{2018, 12, 1}}, {"2024-02-29", rt::Calendar::Date{2024, 2, 29}},
        {"2023-02-29", std::nullopt}, {"1900-02-29", std::nullopt}, {"2000-02-29", rt::Calendar::Date{2000, 2, 29}},
        {"2018-13-01", std::nullopt}, {"2018-00-10", std::nullopt}, {"2018-04-31", std::nullopt},
        {"2018-4-30", std::nullopt},  {"-018-04-30", std::nullopt}, {"2018-04-3x", std::nullopt},
        {"", std::nullopt},           {"2018-04-30 ", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::Calendar::parse(c.text), c.date) << c.text;
}
