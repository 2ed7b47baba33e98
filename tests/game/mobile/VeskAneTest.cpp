/*
 * Follows the ad start-up of VeskAne from the date check to the last banner call. show_ad_at
 * decides whether ads are held back, then initAds sets built-in values and begins fetching an XML
 * file of ad IDs, here from a local AdServer. Once the fetch ends, well or badly, the phone branch
 * configures and requests ads, and two chained timers later hide the banner. The tests drive the
 * game clock by hand but wait for the fetch in real time, and read results from VeskAne's fields,
 * its log history and NativeCallLog. Settings must be in place before start-up, which reads them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AdServer.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Clock.h"
#include "runtime/core/MainQueue.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Stage.h"
#include "runtime/services/Settings.h"
#include "src/mobile/AdLayerEvent.h"
#include "src/mobile/AdMediationLayer.h"
#include "src/mobile/NativeCallLog.h"
#include "src/mobile/StageReference.h"
#include "src/mobile/VeskAne.h"
#include "src/mobile/android/NE.h"
#include "src/program/GameSession.h"
#include "src/program/ScratchFolder.h"
#include "support/CopyChecks.h"

namespace {

// The padding and the fraction are test data: " file-banner " must come out trimmed, " 42 " as 42
// and 3.9 as 3. The kids entry holds a different banner, so picking the wrong category would show.
const char* kGoodFile = R"(<?xml version="1.0"?>
<AdIDs>
  <kids><admob><banner>kids-banner</banner></admob></kids>
  <simulation>
    <admob><banner> file-banner </banner><inters>file-inters</inters><showRate> 42 </showRate></admob>
    <inmobi><inters>file-placement</inters><showRate>3.9</showRate></inmobi>
  </simulation>
</AdIDs>)";

class VeskAneTest : public ::testing::Test {
protected:
    // With the clock in manual mode no timer can fire until a test calls advance. The date is
    // fixed well past 2018-12-01, so ads are not held back unless a test sets an earlier day
    // before start-up.
    void SetUp() override {
        rt::Clock::setMode(rt::Clock::Mode::Manual);
        rt::Clock::reset();
        stage = std::make_shared<rt::Stage>();
        StageReference::setStage(stage);
        today("2024-05-17");
        rt::Settings::set("AD_SIMULATION_BANNER", "sim-banner");
        rt::Settings::set("AD_SIMULATION_INTERSTITIAL", "sim-inters");
        rt::Settings::set("AD_SIMULATION_PLACEMENT", "sim-placement");
    }
    static VeskAne& ads() { return VeskAne::getIns(); }
    static void today(const char* date) { rt::Settings::set(rt::Settings::TODAY, date); }
    static void platform(const char* kind) { rt::Settings::set(rt::Settings::PLATFORM, kind); }

    // Frames pass (without moving the game clock) until the fetch has ended.
    void waitForFetch() {
        // The deadline uses the real clock because the fetch runs in real time, while the game
        // clock stands still.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            rt::MainQueue::run();
            // The whole history is searched, so an ending line left by an earlier fetch in the
            // same process would end the wait at once. Both endings count; tests that care which
            // one came check it with logged().
            for (auto& l : ads().logHistory())
                if (l == "AdIDsXmlLoaded..." || l == "loadXMLErrorHandler...") return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // FAIL returns only from this helper; the calling test carries on with its next line.
        FAIL() << "the fetch never ended";
    }
    // Moves the game clock, then runs what is due. Chained timers are stepped one at a time, 3000
    // and then 15000, because the second one starts only when the first has fired.
    static void advance(double ms) {
        rt::Clock::advance(ms);
        rt::Timer::runDue();
    }
    static std::vector<std::string> adOps() {
        std::vector<std::string> out;
        for (auto& c : NativeCallLog::callsOf("ads")) out.push_back(c.operation);
        return out;
    }
    // Compares whole lines, not parts, so the expected text must match to the last space.
    static bool logged(const std::string& line) {
        for (auto& l : ads().logHistory())
            if (l == line) return true;
        return false;
    }
    // The order matters: the host has to be set before initAds begins the fetch, and show_ad_at
    // comes first so that the hold-back is decided by then. Platform and date must be set before
    // calling this.
    void startUp(const std::string& host) {
        rt::Settings::set(rt::Settings::AD_IDS_HOST, host);
        ads().show_ad_at(2018, 12, 1);
        ads().initAds("simulation", "medium");
    }

    std::shared_ptr<rt::Stage> stage;
};

}  // namespace

TEST_F(VeskAneTest, OneInstance) {
    EXPECT_EQ(&VeskAne::getIns(), &VeskAne::getIns());
    try {
        // The instance already exists from the line above, so constructing a second one has to
        // throw.
        VeskAne another;
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "VeskAne ins exists already");
    }
}

TEST_F(VeskAneTest, DateArgumentsAreCheckedYearMonthDay) {
    // A null error means the date is accepted. The rows also fix the order of the checks: 2015
    // with month 13 complains about the year, 2016 with month 13 about the month. The first
    // accepted year is 2016, and the day is checked only against 1 to 31, so 31 February passes.
    struct Case { double y, m, d; const char* error; };
    const char* year = "现在已经是2016年了 (#‵′)凸";
    const char* month = "月份哪能小于1或者大于12？耍我呢？(#‵′)凸";
    const char* day = "日期哪能小于1或者大于31？(#‵′)凸";
    const Case cases[] = {
        {2014, 1, 1, year}, {2015, 13, 1, year}, {2016, 13, 1, month}, {2016, 0, 1, month},
        {2016, 12, 32, day}, {2016, 12, 0, day}, {2016, 2, 31, nullptr}, {2030, 12, 31, nullptr},
    };
    for (auto& c : cases) {
        try {
            ads().show_ad_at(c.y, c.m, c.d);
            EXPECT_EQ(c.error, nullptr) << c.y << "-" << c.m << "-" << c.d;
        } catch (const std::invalid_argument& e) {
            ASSERT_NE(c.error, nullptr) << c.y << "-" << c.m << "-" << c.d;
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    try {
        // Without arguments the call ends in the year error too.
        ads().show_ad_at();
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), year);
    }
    // These still come from the last accepted row, 2030-12-31; the rejected call after it left
    // them alone.
    EXPECT_EQ(ads().assign_month, "12");
    EXPECT_EQ(ads().assign_date, "31");
}

TEST_F(VeskAneTest, AdsAreHeldBackBeforeTheDateOnly) {
    today("2018-12-01");
    ads().show_ad_at(2018, 12, 1);
    // The comparison includes the day itself: on 2018-12-01 ads are already allowed, one day
    // earlier they are not.
    EXPECT_FALSE(ads()._delay_AD);
    today("2018-11-30");
    ads().show_ad_at(2018, 12, 1);
    EXPECT_TRUE(ads()._delay_AD);
    today("2025-01-01");
    ads().show_ad_at(2018, 12, 1);
    EXPECT_TRUE(ads()._delay_AD);  // never set back
    EXPECT_EQ(ads().assign_month, "12");
    // The day is kept as text with two digits, so 1 becomes "01".
    EXPECT_EQ(ads().assign_date, "01");
}

TEST_F(VeskAneTest, InitAdsSetsTheBuiltInValuesBeforeTheFetchEnds) {
    ads().initAds("simulation", "medium");
    EXPECT_TRUE(NE::getIns().initialised());
    EXPECT_EQ(stage->quality(), "medium");
    // The IDs come from the AD_SIMULATION_ settings made in SetUp. No frame has run yet, so
    // nothing from a fetch can have replaced them.
    EXPECT_EQ(ads().admobBannerID, "sim-banner");
    EXPECT_EQ(ads().admobInterID, "sim-inters");
    EXPECT_EQ(ads().inmobiID, "sim-placement");
    EXPECT_EQ(ads().admobShowRate, 30);
    EXPECT_EQ(ads().inmobiShowRate, 70);
    EXPECT_EQ(ads()._banner_position, 1);
    EXPECT_EQ(stage->scaleMode(), "showAll");  // the desktop window is not stretched

    ads().initAds("arcade", "ultra", 9);  // unknown category, quality and position change nothing of those
    // Unlike quality and position, the ID is not kept from the previous call: an unknown category
    // leaves none.
    EXPECT_FALSE(ads().admobBannerID);
    EXPECT_EQ(stage->quality(), "medium");
    EXPECT_EQ(ads()._banner_position, 1);
    ads().initAds("kids", "low", -1);
    EXPECT_EQ(ads()._banner_position, 1);
    EXPECT_EQ(stage->quality(), "low");
}

TEST_F(VeskAneTest, GoodFileReplacesTheValuesAndTheDesktopOnlyHidesTheBanner) {
    // The server is a local declared before start-up, so it stays alive until the fetch has been
    // answered.
    AdServer server(kGoodFile);
    startUp(server.host());
    waitForFetch();
    EXPECT_EQ(ads().admobBannerID, "file-banner");
    EXPECT_EQ(ads().admobInterID, "file-inters");
    EXPECT_EQ(ads().admobShowRate, 42);
    EXPECT_EQ(ads().inmobiID, "file-placement");
    // The file says 3.9; the fraction is cut off, not rounded.
    EXPECT_EQ(ads().inmobiShowRate, 3);
    EXPECT_TRUE(adOps().empty());

    advance(2999);
    advance(1);  // the 3-second timer starts the 15-second one
    advance(14999);
    EXPECT_TRUE(adOps().empty());
    advance(1);  // 18 s after the fetch ended
    EXPECT_EQ(adOps(), (std::vector<std::string>{"hideBanner"}));
    // Another minute adds nothing, so the hiding happens once and does not repeat.
    advance(60000);
    EXPECT_EQ(adOps().size(), 1u);
}

TEST_F(VeskAneTest, EmptyMalformedOrFailedAnswersKeepTheBuiltInValues) {
    // The log column tells which ending is expected. A 200 answer counts as loaded even when its
    // body cannot be parsed, while a 404 counts as an error and its perfectly good body is
    // ignored. The built-in values survive in both cases.
    struct Case { const char* body; int status; const char* log; };
    const Case cases[] = {
        {"", 200, "AdIDsXmlLoaded..."},
        {"<AdIDs><simulation><admob>", 200, "AdIDsXmlLoaded..."},
        {"not xml at all", 200, "AdIDsXmlLoaded..."},
        {kGoodFile, 404, "loadXMLErrorHandler..."},
    };
    // Each answer meets a services layer as the program starts it: once, in a process copy.
    for (auto& c : cases) {
        SCOPED_TRACE(c.body);
        CopyChecks::run([&] {
            AdServer server(c.body, c.status);
            startUp(server.host());
            waitForFetch();
            EXPECT_TRUE(logged(c.log));
            EXPECT_EQ(ads().admobBannerID, "sim-banner");
            EXPECT_EQ(ads().admobShowRate, 30);
            EXPECT_EQ(ads().inmobiShowRate, 70);
            advance(3000);  // the ad start runs as after any fetch
            advance(15000);
            EXPECT_EQ(adOps(), (std::vector<std::string>{"hideBanner"}));
        });
    }
}

TEST_F(VeskAneTest, NoHostConfiguredFailsLikeANetworkFailure) {
    // An empty host still ends in the error line, so the wait finishes and the timers start as
    // usual.
    startUp("");
    waitForFetch();
    EXPECT_TRUE(logged("loadXMLErrorHandler..."));
    EXPECT_EQ(ads().admobBannerID, "sim-banner");
    advance(3000);
    advance(15000);
    EXPECT_EQ(adOps(), (std::vector<std::string>{"hideBanner"}));
}

TEST_F(VeskAneTest, AFileWithoutTheCategoryGivesEmptyValues) {
    // This differs from a broken file: the XML is well formed, so its values are taken, and a
    // missing category overwrites the built-in IDs with empty text and the rates with 0.
    AdServer server("<AdIDs><kids/><junk>x</junk></AdIDs>");
    startUp(server.host());
    waitForFetch();
    EXPECT_EQ(ads().admobBannerID, "");
    EXPECT_EQ(ads().inmobiID, "");
    EXPECT_EQ(ads().admobShowRate, 0);
    EXPECT_EQ(ads().inmobiShowRate, 0);
}

TEST_F(VeskAneTest, PhoneBranchConfiguresRequestsBannersAndOneInterstitial) {
    platform("android");
    AdServer server(kGoodFile);
    startUp(server.host());
    // The scale mode and orientation are set by initAds itself, so they are checked before the
    // fetch has ended.
    EXPECT_EQ(stage->scaleMode(), "exactFit");
    EXPECT_TRUE(stage->autoOrients());
    waitForFetch();
    EXPECT_EQ(adOps(), (std::vector<std::string>{"configure", "showBanner", "showBanner", "showOrLoadInterstitial"}));
    auto calls = NativeCallLog::callsOf("ads");
    // The configure call carries the values from the file, not the built-in ones: rate 42 instead
    // of 30 and 3 instead of 70.
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"admob(file-banner,file-inters)*42+5", "inmobi(file-placement)*3"}));
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"smart", "1"}));
    // Both banner requests use position 1, the one initAds sets when it is given none.
    EXPECT_EQ(calls[2].args, (std::vector<std::string>{"300x250", "1"}));
    EXPECT_TRUE(logged("show banner"));
    EXPECT_TRUE(logged("show inters"));

    AdMediationLayer::shared().notify(AdLayerEvent::BANNER_FAILED, "no fill");
    // The line joins the event name and its data; the two spaces after bannerFailed are part of
    // the text.
    EXPECT_TRUE(logged("load ad failed bannerFailed  with event data:no fill"));
    AdMediationLayer::shared().notify(AdLayerEvent::INTERSTITIAL_RECEIVED);
    EXPECT_EQ(adOps().back(), "showOrLoadInterstitial");
    advance(3000);
    advance(15000);
    EXPECT_EQ(adOps().back(), "hideBanner");
}

TEST_F(VeskAneTest, HeldBackAdsStillShowBannersButSkipTheInterstitialRequest) {
    platform("ios");
    // Has to come before startUp, because show_ad_at compares the date there.
    today("2018-11-30");
    AdServer server(kGoodFile);
    startUp(server.host());
    waitForFetch();
    EXPECT_EQ(adOps(), (std::vector<std::string>{"configure", "showBanner", "showBanner"}));
    // While ads are held back the rates from the file, 42 and 3, give way to 999 and 1.
    EXPECT_EQ(NativeCallLog::callsOf("ads")[0].args[0], "admob(file-banner,file-inters)*999+5");
    EXPECT_EQ(NativeCallLog::callsOf("ads")[0].args[1], "inmobi(file-placement)*1");
    EXPECT_TRUE(logged("_delay_AD"));
    // An interstitial the layer still announces is shown.
    AdMediationLayer::shared().notify(AdLayerEvent::INTERSTITIAL_RECEIVED);
    EXPECT_EQ(adOps().back(), "showOrLoadInterstitial");
}

TEST_F(VeskAneTest, InterstitialFrequency) {
    platform("android");
    // Seven calls with a frequency of 3 lead to two requests, 7 / 3 rounded down.
    for (int i = 0; i < 7; ++i) ads().showInterAd(3);
    EXPECT_EQ(adOps().size(), 2u);
    NativeCallLog::clear();
    // The count of calls lives on in the singleton, so it is cleared before the second half. A
    // frequency of 0 then never leads to a request.
    ads().interAd_show_count = 0;
    for (int i = 0; i < 5; ++i) ads().showInterAd(0);
    EXPECT_TRUE(adOps().empty());
}

// The program's own start-up asks for ads from 2018-12-01 on: on a phone it holds the interstitial
// back before that day, by the date it is given, and shows it on the system's date, which is past it.
TEST(AdStartUp, ThePhoneBranchHoldsTheInterstitialBackBeforeTheFirstDayOnly) {
    struct Case {
        const char* today;  // "": the system's date
        bool heldBack;
    };
    for (Case c : {Case{"2018-11-30", true}, Case{"2018-12-01", false}, Case{"", false}}) {
        SCOPED_TRACE(std::string("today ") + (*c.today ? c.today : "(the system's)"));
        // Each date gets its own process copy. _delay_AD is never set back, so the held-back first
        // case would otherwise spoil the two after it.
        CopyChecks::run([&] {
            AdServer server(kGoodFile);
            ScratchFolder store("rats-ads");
            rt::Settings::set(rt::Settings::AD_IDS_HOST, server.host());
            rt::Settings::set(rt::Settings::PLATFORM, "android");
            rt::Settings::set(rt::Settings::TODAY, c.today);
            GameSession::Options o;
            o.storeFolder = store.path();
            GameSession game(o);
            ASSERT_TRUE(game.startUp()) << game.error();
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            auto fetched = [] {
                for (auto& l : VeskAne::getIns().logHistory())
                    if (l == "AdIDsXmlLoaded...") return true;
                return false;
            };
            while (!fetched() && std::chrono::steady_clock::now() < until) {
                // Here the game's own frame step brings in the fetch result, in place of the
                // direct MainQueue::run of the fixture.
                game.step();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            ASSERT_TRUE(fetched()) << "the ad file never came";
            EXPECT_EQ(VeskAne::getIns()._delay_AD, c.heldBack);
            std::vector<std::string> ops;
            for (auto& call : NativeCallLog::callsOf("ads")) ops.push_back(call.operation);
            std::vector<std::string> expected{"configure", "showBanner", "showBanner"};
            // Holding back removes just the interstitial; the configure call and both banners are
            // the same in every case.
            if (!c.heldBack) expected.push_back("showOrLoadInterstitial");
            EXPECT_EQ(ops, expected);
            EXPECT_EQ(game.runtime().stage().scaleMode(), "exactFit");
            game.quit();
        });
    }
}
