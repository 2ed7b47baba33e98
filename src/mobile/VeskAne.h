#pragma once
// The publisher's services singleton. The game calls it once, at start-up: show_ad_at (the date
// before which ads are held back) and initAds, which starts the lifecycle singleton, fetches the
// ad-identifier file "/AdIDs/AdIDs.xml" from the configured host, and then runs the ad start:
// a banner hidden again 18 seconds after the fetch ended, and one interstitial request unless ads
// are held back. The built-in identifiers and weights stay when the answer is empty, fails or does
// not parse.
//
// This desktop build takes the Windows branches: no stretching of the window, and the ad start
// stops after its timers are set (only the banner's hide request reaches the ad layer). The native
// services (ad networks, rating prompt, Game Center, notifications, dialogs, sharing, camera roll)
// are null layers that record every call in NativeCallLog.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class Event;
class HttpRequest;
class Stage;
class TextField;
class Timer;
class DisplayObjectContainer;
}  // namespace rt

class VeskAne {
public:
    static VeskAne& getIns();
    // Only getIns() makes the instance; any other construction throws
    // std::runtime_error("VeskAne ins exists already").
    VeskAne();
    ~VeskAne();

    // Throws std::invalid_argument for a year below 2016, a month outside 1..12 or a day outside 1..31.
    void show_ad_at(double year = 2014, double month = 1, double date = 1);
    void initAds(const std::string& appType = "kids", const std::string& displayQuality = "high", int banner_position = 1);

    static bool isIOS();
    static bool isAndroid();
    static bool isWindows();
    void setFullScreen();
    bool keepAwake() const { return keepAwake_; }
    void showInterAd(int freque = 1);
    void hide_Banner(rt::Event* event = nullptr);
    // Replaces the log overlay's text (the overlay is on screen only after createLogUI).
    void log(const std::string& msg);
    std::shared_ptr<rt::Stage> getStage();
    std::string getSysLang(bool dazhonghua = true);

    // --- services the game does not call
    void setDisplayQuality(const std::string& displayQuality = "best");
    void restore_Banner();
    void test();
    void AutoToggleBanner(double interval = 30);
    void initInmobi(const std::optional<std::string>& interID = std::nullopt, const std::string& displayQuality = "best");
    void initAdmobANE(const std::string& appID, const std::optional<std::string>& admobInterID = std::nullopt,
                      const std::optional<std::string>& admobRewardID = std::nullopt, bool testMode = false);
    void showAdmobInter();
    void showAdmobRewardedVideo();
    void initRatingDialog(const std::string& appID, int launchesBeforePrompt = 3);
    void showRatingDialog();
    void showRatingsPageNow();
    void incrementEventCounter();
    void showInfo();
    void enableInlineStoreView();
    void disableInlineStoreView();
    void initGameCenter(const std::optional<std::string>& leaderboardID = std::nullopt,
                        const std::optional<std::string>& achievementID = std::nullopt);
    void reportScore(double score);
    void reportAchievement(const std::string& id);
    void showLeaderboard();
    void showAchievements();
    void resetAchievements();
    void createLogUI(double fontSize = 30, double yPos = 10, rt::DisplayObjectContainer* mc = nullptr);
    void SaveImageToCameraRoll(rt::Event* event = nullptr);
    void sendLocalNotification(const std::string& txt);
    void run_dialog_server();
    void invokeDialog(const std::string& txt);
    void quitGameDialog();
    // The native dialog's answer: button "0" sends QUIT on the bus, "1" does nothing.
    void onQuitDialogClosed(const std::string& id, const std::string& button);
    void initNativeShare();
    void nativeShare(const std::string& scTxt, const std::string& tcTxt, const std::string& enTxt, const std::string& url);
    void moreGames(const std::string& iosKey = "", const std::string& androidKey = "");

    // --- state (public for the tests; the names are those of the services' own fields)
    int interAd_show_count = 0;
    std::optional<std::string> admobBannerID, admobInterID, inmobiID;
    int admobShowRate = 0, inmobiShowRate = 0;
    std::optional<std::string> _appType;
    unsigned banner_auto_close_time = 15;
    std::optional<std::string> assign_year, assign_month, assign_date;
    bool _delay_AD = false;
    int _banner_position = 0;

    const std::vector<std::string>& logHistory() const { return logHistory_; }
    // The text the log overlay shows ("Ready" at first).
    const std::string& logText() const { return logText_; }
    // The overlay's text field; made by createLogUI, nullptr before.
    const std::shared_ptr<rt::TextField>& logField() const { return logField_; }


private:
    void loadXMLCompleteHandler(rt::Event& e);
    void loadXMLErrorHandler(rt::Event& e);
    void readIdentifierFile(const std::string& text);
    void showadAfterCheckingXML();
    void onAdFailed(rt::Event& e);
    void onInterstitialReceived(rt::Event& e);
    void registerLayerHandlers();
    void applyQuality(const std::string& q);
    std::string fiveValues() const;

    bool keepAwake_ = false;
    bool androidSwitch_ = false;
    bool gameCenterSignedIn_ = false;
    bool dialogServerStarted_ = false;
    bool notificationsStarted_ = false;
    std::optional<std::string> leaderboardID_, achievementID_;
    std::vector<std::shared_ptr<rt::HttpRequest>> fetches_;
    std::vector<std::uint64_t> timeouts_;
    std::shared_ptr<rt::Timer> toggleTimer_, logTopTimer_;
    bool toggleHides_ = true;
    std::shared_ptr<rt::TextField> logField_;
    std::string logText_ = "Ready";
    std::vector<std::string> logHistory_;
    std::vector<std::uint64_t> layerListeners_;
};
