/*
 * Drives the ads and the other phone services from one instance, and keeps a visible log of what
 * it does. initAds sets identifiers and weights from the settings and fetches the identifier file;
 * whether that load succeeds or fails, showadAfterCheckingXML then configures the mediation layer
 * and asks for banners and an interstitial. A start date given to show_ad_at has to come before
 * that point to have an effect, since _delay_AD is read there. The remaining services mostly
 * record a call in NativeCallLog and log a line.
 */
#include "src/mobile/VeskAne.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "runtime/core/Application.h"
#include "runtime/core/Timer.h"
#include "runtime/core/Trace.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TextFormat.h"
#include "runtime/services/Calendar.h"
#include "runtime/services/HttpRequest.h"
#include "runtime/services/Settings.h"
#include "runtime/services/XmlDocument.h"
#include "src/event/EventBroadcaster.h"
#include "src/event/GlobalEvent.h"
#include "src/mobile/AdLayerEvent.h"
#include "src/mobile/AdMediationLayer.h"
#include "src/mobile/MobilePlatform.h"
#include "src/mobile/NativeCallLog.h"
#include "src/mobile/StageReference.h"
#include "src/mobile/android/NE.h"
#include "src/shell/NumberText.h"

namespace {

// Set by the constructor and never cleared, so a second construction throws. Its constant
// initialiser is in place before the instance is made during static initialisation.
bool instanceMade = false;

// Pads a number below 10 to two characters: 3 gives "03", 12 gives "12". show_ad_at needs this
// fixed width to compare dates as numbers.
std::string twoDigits(double v) {
    std::string s = numberText(v);
    return v < 10 ? "0" + s : s;
}

// A weight from the identifier file: the number the trimmed text spells, its fraction cut off;
// 0 for anything that is not a number.
int wholeNumber(const std::string& text) {
    // " 30 " gives 30, "12.9" gives 12, "-1.5" gives -1, and "30%" gives 0 because characters are
    // left over after the number. The cast to unsigned char matters: isspace is undefined for
    // negative char values.
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    std::string t = text.substr(b, e - b);
    if (t.empty()) return 0;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // strtod also accepts "inf" and "nan", which spell no usable weight, so they count as 0 too.
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return 0;
    v = std::trunc(v);
    // Clamped before the cast, because converting a double outside the int range is undefined:
    // "3000000000" becomes 2147483647.
    if (v > 2147483647.0) return 2147483647;
    if (v < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// An identifier from the file goes to the ad layer as it is, unless it is something no ad unit
// looks like (very long, or with control characters): then it counts as missing.
std::string identifier(const rt::XmlElement& e) {
    // The limit counts bytes, not characters, and bytes from 0x80 up pass, so UTF-8 text is
    // accepted. The text is not trimmed here, so a line break in it makes the identifier count as
    // missing.
    std::string t = e.text();
    if (t.size() > 256) return "";
    for (unsigned char c : t)
        if (c < 0x20 || c == 0x7f) return "";
    return t;
}

// The names are matched exactly, case included. readIdentifierFile looks up no element for a
// category outside this list.
bool knownCategory(const std::string& c) {
    for (const char* k : {"puzzle", "kids", "simulation", "casual", "girls", "other"})
        if (c == k) return true;
    return false;
}

// Only an optional that was never set becomes "null"; an identifier that was rejected is an empty
// string and stays empty.
std::string orNull(const std::optional<std::string>& s) { return s ? *s : "null"; }

}  // namespace

VeskAne::VeskAne() {
    if (instanceMade) throw std::runtime_error("VeskAne ins exists already");
    instanceMade = true;
}

VeskAne::~VeskAne() = default;

VeskAne& VeskAne::getIns() {
    static VeskAne* ins = new VeskAne();  // lives for the whole run
    return *ins;
}

namespace {
// Makes the instance while the program starts, before anyone asks for it, so that constructing
// another VeskAne later throws.
const bool madeAtStart = (VeskAne::getIns(), true);
}

bool VeskAne::isIOS() { return MobilePlatform::isIOS(); }
bool VeskAne::isAndroid() { return MobilePlatform::isAndroid(); }
bool VeskAne::isWindows() { return MobilePlatform::isWindows(); }

std::shared_ptr<rt::Stage> VeskAne::getStage() { return StageReference::getStage(); }

// Each start-up entry point calls this first. Without a registered stage it does nothing at all,
// so the keep-awake request is not recorded either.
void VeskAne::setFullScreen() {
    if (isWindows()) return;  // the desktop window keeps its own size and shape
    auto stage = getStage();
    if (!stage) return;
    stage->setScaleMode("exactFit");
    if (!androidSwitch_) stage->setAutoOrients(true);
    if (keepAwake_) NativeCallLog::record("system", "keepAwake");
}

// Holds the ads back until the given day. Both dates become eight digits, year first, so comparing
// them as numbers is comparing them in time: on 6 March 2016 with a start of 7 March, 20160306 <
// 20160307 sets _delay_AD. On the start day itself the numbers are equal and nothing is held back.
void VeskAne::show_ad_at(double year, double month, double date) {
    setFullScreen();
    // The checks are written as negated ranges so that NaN, for which each comparison is false, is
    // refused as well. Only the range is tested, not the calendar: 31 February passes.
    if (!(year >= 2016)) throw std::invalid_argument("现在已经是2016年了 (#‵′)凸");
    if (!(month >= 1 && month <= 12)) throw std::invalid_argument("月份哪能小于1或者大于12？耍我呢？(#‵′)凸");
    if (!(date >= 1 && date <= 31)) throw std::invalid_argument("日期哪能小于1或者大于31？(#‵′)凸");
    assign_year = numberText(year);
    assign_month = twoDigits(month);
    assign_date = twoDigits(date);
    rt::Calendar::Date now = rt::Calendar::today();
    std::string nowText = std::to_string(now.year) + twoDigits(now.month) + twoDigits(now.day);
    std::string givenText = *assign_year + *assign_month + *assign_date;
    rt::trace("today " + nowText + " ads from " + givenText);
    double nowNumber = std::strtod(nowText.c_str(), nullptr);
    double givenNumber = std::strtod(givenText.c_str(), nullptr);
    if (nowNumber < givenNumber) {
        _delay_AD = true;
        rt::trace("_delay_AD " + numberText(nowNumber) + " < " + numberText(givenNumber));
    }
}

// Starts the ads: the settings supply identifiers and weights, and the fetched file may replace
// them before the layer is configured. The layer itself is first addressed in
// showadAfterCheckingXML, once the request has completed or failed.
void VeskAne::initAds(const std::string& appType, const std::string& displayQuality, int banner_position) {
    setFullScreen();
    NE::getIns().init();
    // readIdentifierFile uses this to choose the category in the file, so it is set before the
    // request goes out.
    _appType = appType;

    auto fetch = std::make_shared<rt::HttpRequest>();
    fetch->addEventListener(rt::HttpRequest::COMPLETE, [this](rt::Event& e) { loadXMLCompleteHandler(e); });
    fetch->addEventListener(rt::HttpRequest::IO_ERROR, [this](rt::Event& e) { loadXMLErrorHandler(e); });
    fetch->addEventListener(rt::HttpRequest::SECURITY_ERROR, [this](rt::Event& e) { loadXMLErrorHandler(e); });
    fetch->get(rt::Settings::adIdsUrl());
    // The list keeps the request owned after this method returns, while its answer is still to
    // come.
    fetches_.push_back(fetch);

    applyQuality(displayQuality);
    admobBannerID = rt::Settings::adUnit(appType, rt::Settings::AdUnit::Banner);
    admobInterID = rt::Settings::adUnit(appType, rt::Settings::AdUnit::Interstitial);
    inmobiID = rt::Settings::adUnit(appType, rt::Settings::AdUnit::Placement);
    // The weights used when the file gives none: 30 to 70 between admob and inmobi.
    admobShowRate = 30;
    inmobiShowRate = 70;
    // A position outside 0 to 8 is ignored and the earlier one stays in force.
    if (banner_position >= 0 && banner_position <= 8) _banner_position = banner_position;
}

void VeskAne::applyQuality(const std::string& q) {
    // Any other name leaves the quality as it is, so a caller can pass an empty string to change
    // nothing.
    if (q != "best" && q != "high" && q != "medium" && q != "low") return;
    if (auto stage = getStage()) stage->setQuality(q);
}

void VeskAne::setDisplayQuality(const std::string& displayQuality) { applyQuality(displayQuality); }

void VeskAne::loadXMLCompleteHandler(rt::Event& e) {
    log("AdIDsXmlLoaded...");
    auto* request = dynamic_cast<rt::HttpRequest*>(e.target());
    // With an empty answer the values from the settings stand, and the ads start with them all the
    // same.
    if (request && !request->answer().empty()) readIdentifierFile(request->answer());
    showadAfterCheckingXML();
}

void VeskAne::loadXMLErrorHandler(rt::Event&) {
    log("loadXMLErrorHandler...");
    // A failed load still starts the ads, with the identifiers and weights that initAds took from
    // the settings.
    showadAfterCheckingXML();
}

// Replaces the five ad values with those of the file. It is all or nothing: text that does not
// parse, or an unknown category, leaves all five untouched, but past those checks each one is
// overwritten, with no fallback to the settings for a single missing identifier or weight.
void VeskAne::readIdentifierFile(const std::string& text) {
    std::string reason;
    auto doc = rt::XmlDocument::parse(text, &reason);
    if (!doc) {
        rt::trace("AdIDs.xml does not parse: " + reason);
        return;
    }
    if (!_appType || !knownCategory(*_appType)) return;
    rt::XmlElement category = doc->root().firstChild(*_appType);
    rt::XmlElement admob = category.firstChild("admob");
    rt::XmlElement inmobi = category.firstChild("inmobi");
    admobBannerID = identifier(admob.firstChild("banner"));
    admobInterID = identifier(admob.firstChild("inters"));
    admobShowRate = wholeNumber(admob.firstChild("showRate").text());
    inmobiID = identifier(inmobi.firstChild("inters"));
    inmobiShowRate = wholeNumber(inmobi.firstChild("showRate").text());
    rt::trace("AdIDs.xml " + fiveValues());
}

std::string VeskAne::fiveValues() const {
    return "admobBannerID=" + orNull(admobBannerID) + " admobInterID=" + orNull(admobInterID) +
           " admobShowRate=" + std::to_string(admobShowRate) + " inmobiID=" + orNull(inmobiID) +
           " inmobiShowRate=" + std::to_string(inmobiShowRate);
}

// The common end of both load handlers. It schedules the hiding of the banner, configures the
// layer, and only then asks for the banners and the interstitial.
void VeskAne::showadAfterCheckingXML() {
    // The closing time is read now, so changing it later does not affect this run. The banner is
    // hidden 3 seconds plus that time from here: with 10 seconds, after 13. This is scheduled
    // before the desktop check, so the desktop build records a hideBanner too.
    double closeMs = banner_auto_close_time * 1000.0;
    timeouts_.push_back(rt::Timer::setTimeout(
        [this, closeMs] { timeouts_.push_back(rt::Timer::setTimeout([this] { hide_Banner(); }, closeMs)); }, 3000));
    rt::trace("ad start " + fiveValues());
    if (isWindows()) return;

    log("showadAfterCheckingXML...");
    if (_delay_AD) {
        // While the start date is ahead, the weights from the file or the settings are overridden
        // with 999 to 1, which moves nearly all the weight to admob. Banners are still requested;
        // showInterAd holds back its own interstitial request.
        admobShowRate = 999;
        inmobiShowRate = 1;
    }
    AdMediationLayer& layer = AdMediationLayer::shared();
    layer.configure({{"admob", {orNull(admobBannerID), orNull(admobInterID)}, admobShowRate, 5},
                     {"inmobi", {orNull(inmobiID)}, inmobiShowRate, -1}});
    // Comes before the first request, so that a notice answering it finds its handlers in place.
    registerLayerHandlers();
    layer.showBanner(AdMediationLayer::BannerSize::Smart, _banner_position);
    layer.showBanner(AdMediationLayer::BannerSize::MediumRectangle, _banner_position);
    log("show banner");
    // With the counter at 0, a frequency of 1 makes this very call ask for the interstitial.
    showInterAd(1);
}

void VeskAne::registerLayerHandlers() {
    // initAds and initInmobi both lead here. Without this check a second pass would handle each
    // notice twice, and each received interstitial would be requested twice.
    if (!layerListeners_.empty()) return;  // registered once; they stay for the whole run
    AdMediationLayer& layer = AdMediationLayer::shared();
    layerListeners_.push_back(layer.addEventListener(AdLayerEvent::BANNER_FAILED, [this](rt::Event& e) { onAdFailed(e); }));
    layerListeners_.push_back(
        layer.addEventListener(AdLayerEvent::INTERSTITIAL_FAILED, [this](rt::Event& e) { onAdFailed(e); }));
    layerListeners_.push_back(
        layer.addEventListener(AdLayerEvent::INTERSTITIAL_RECEIVED, [this](rt::Event& e) { onInterstitialReceived(e); }));
}

void VeskAne::onAdFailed(rt::Event& e) {
    // The cast gives null for an event that is not an AdLayerEvent; the line is then logged
    // without data.
    auto* notice = dynamic_cast<AdLayerEvent*>(&e);
    log("load ad failed " + e.type() + "  with event data:" + (notice ? notice->data : ""));
}

void VeskAne::onInterstitialReceived(rt::Event& e) {
    log("load ad success" + e.type());
    AdMediationLayer::shared().showOrLoadInterstitial();
}

// Asks for an interstitial on each freque-th call: with 3, the first two calls only count, and the
// third resets the counter and asks. While _delay_AD is set that turn is used up as well, but only
// a log line results.
void VeskAne::showInterAd(int freque) {
    ++interAd_show_count;
    if (interAd_show_count != freque) return;
    interAd_show_count = 0;
    if (_delay_AD) {
        log("_delay_AD");
    } else {
        AdMediationLayer::shared().showOrLoadInterstitial();
        log("show inters");
    }
}

void VeskAne::hide_Banner(rt::Event*) { AdMediationLayer::shared().hideBanner(); }

// Each message goes into the history and the trace, while the on-screen field, once createLogUI
// has made it, shows just the latest.
void VeskAne::log(const std::string& msg) {
    logHistory_.push_back(msg);
    rt::trace(msg);
    logText_ = msg;
    if (logField_) logField_->setText(msg);
}

// Plain "zh" is always read as "zh-CN". With dazhonghua the five listed regional codes fold into
// "zh-CN" too, so "zh-TW" gives "zh-CN" with true and stays "zh-TW" with false.
std::string VeskAne::getSysLang(bool dazhonghua) {
    std::string lang = rt::Application::languageCode();
    if (lang == "zh") lang = "zh-CN";
    if (dazhonghua && (lang == "zh-HK" || lang == "zh-MO" || lang == "zh-SG" || lang == "zh-CN" || lang == "zh-TW"))
        return "zh-CN";
    return lang;
}

// ---------------------------------------------------------------------------------------------
// Services the game does not call. Each goes to a null native layer of this desktop build.

void VeskAne::restore_Banner() {
    // Asks for the smart banner only; the medium rectangle requested at the ad start is not asked
    // for again.
    AdMediationLayer::shared().showBanner(AdMediationLayer::BannerSize::Smart, _banner_position);
}

void VeskAne::test() { restore_Banner(); }

// Hides and restores the banner in turn, one step per tick. The interval is in seconds: 30 gives
// ticks of 30000 ms, the first of which hides.
void VeskAne::AutoToggleBanner(double interval) {
    // A timer from an earlier call has to stop first, or both would flip the same flag and upset
    // the alternation.
    if (toggleTimer_) toggleTimer_->stop();
    toggleHides_ = true;
    toggleTimer_ = std::make_shared<rt::Timer>(interval * 1000, 0);
    toggleTimer_->addEventListener(rt::Timer::TIMER, [this](rt::Event&) {
        if (toggleHides_) hide_Banner();
        else restore_Banner();
        toggleHides_ = !toggleHides_;
    });
    toggleTimer_->start();
}

void VeskAne::initInmobi(const std::optional<std::string>& interID, const std::string& displayQuality) {
    setFullScreen();
    applyQuality(displayQuality);
    // Replaces the whole configuration, so after this inmobi is the only network, whatever initAds
    // had set up.
    AdMediationLayer::shared().configure({{"inmobi", {orNull(interID)}, 100, -1}});
    registerLayerHandlers();
    showInterAd();
    log("initInmobi ed");
}

// Goes past the mediation layer: its calls are recorded under "admob", so they do not appear among
// the "ads" entries. The init entry comes before the two cache requests that rely on it.
void VeskAne::initAdmobANE(const std::string& appID, const std::optional<std::string>& interID,
                           const std::optional<std::string>& rewardID, bool testMode) {
    log("initAdmobANE...");
    setFullScreen();
    // Test mode would swap in the network's published test units; this build has no network.
    NativeCallLog::record("admob", "init", {appID, orNull(interID), orNull(rewardID), testMode ? "test" : "live"});
    log("initAdmobSDK done...");
    NativeCallLog::record("admob", "cacheVideo", {orNull(rewardID)});
    log("cacheVideo started...");
    NativeCallLog::record("admob", "cacheInterstitial", {orNull(interID)});
    log("cacheInterstitial started...");
}

void VeskAne::showAdmobInter() {
    NativeCallLog::record("admob", "showInterstitial");
    log("showAdmobInter...");
}

void VeskAne::showAdmobRewardedVideo() {
    NativeCallLog::record("admob", "showRewardedVideo");
    log("showAdmobRewardedVideo...");
}

void VeskAne::initRatingDialog(const std::string& appID, int launchesBeforePrompt) {
    NativeCallLog::record("rating", "isSupported", {appID, std::to_string(launchesBeforePrompt)});
    log("rating prompt is not supported on this platform.");
}

void VeskAne::showRatingDialog() { NativeCallLog::record("rating", "show"); }

void VeskAne::showRatingsPageNow() {
    NativeCallLog::record("rating", "showRatingsPage");
    log("Showing ratings page now...");
}

void VeskAne::incrementEventCounter() {
    NativeCallLog::record("rating", "incrementEventCount");
    log("incremented event count.");
}

void VeskAne::showInfo() { log("did rate this=false,Conditions met=false"); }

void VeskAne::enableInlineStoreView() {
    NativeCallLog::record("rating", "inlineStoreView", {"on"});
    log("Will use inline store view.");
}

void VeskAne::disableInlineStoreView() {
    NativeCallLog::record("rating", "inlineStoreView", {"off"});
    log("will not use inline store view.");
}

// Both identifiers are kept even though the service is reported as unsupported; the leaderboard
// one is written into later score and leaderboard entries.
void VeskAne::initGameCenter(const std::optional<std::string>& leaderboardID, const std::optional<std::string>& achievementID) {
    leaderboardID_ = leaderboardID;
    achievementID_ = achievementID;
    NativeCallLog::record("gameCenter", "isSupported");
    log("GameCenter is not supported on this platform.");
}

void VeskAne::reportScore(double score) {
    std::string line = "################# GameCenter ################### Report Score- " + numberText(score);
    rt::trace(line);
    log(line);
    // The score is logged in any case, but the native request is recorded only on iOS with a
    // signed-in player.
    if (isIOS() && gameCenterSignedIn_) NativeCallLog::record("gameCenter", "reportScore", {orNull(leaderboardID_), numberText(score)});
}

void VeskAne::reportAchievement(const std::string& id) {
    if (!gameCenterSignedIn_) return log("not logged in!");
    NativeCallLog::record("gameCenter", "reportAchievement", {id, "100"});
}

void VeskAne::showLeaderboard() {
    if (!gameCenterSignedIn_) return log("not logged in!");
    NativeCallLog::record("gameCenter", "showLeaderboard", {orNull(leaderboardID_)});
}

void VeskAne::showAchievements() {
    if (!gameCenterSignedIn_) return log("not logged in!");
    NativeCallLog::record("gameCenter", "showAchievements");
}

void VeskAne::resetAchievements() {
    if (!gameCenterSignedIn_) return log("not logged in!");
    NativeCallLog::record("gameCenter", "resetAchievements");
}

// Shows the log text on screen, in mc or, when that is null, on the stage. Calling it again reuses
// the same field with the new format and position and sets its text back to "Ready".
void VeskAne::createLogUI(double fontSize, double yPos, rt::DisplayObjectContainer* mc) {
    if (!logField_) logField_ = std::make_shared<rt::TextField>();
    auto field = logField_;
    rt::TextFormat format;
    format.font = "Arial";
    format.size = fontSize;
    format.color = 0x00FF00;
    field->setDefaultTextFormat(format);
    field->setTextFormat(format);
    field->setBoxWidth(rt::Stage::kWidth);
    field->setWordWrap(true);
    field->setMultiline(false);
    field->setSelectable(false);
    logText_ = "Ready";
    field->setText(logText_);
    field->setY(yPos);
    auto stage = getStage();
    rt::DisplayObjectContainer* parent = mc ? mc : stage.get();
    // With neither a container nor a stage the field stays unattached, yet log() goes on updating
    // its text.
    if (parent) parent->addChild(field);
    if (logTopTimer_) logTopTimer_->stop();
    logTopTimer_ = std::make_shared<rt::Timer>(1000, 0);
    logTopTimer_->addEventListener(rt::Timer::TIMER, [this](rt::Event&) {
        auto s = getStage();
        // Once a second the field is moved to the highest index, above anything added since. This
        // applies only while it sits directly on the stage; inside another container the order is
        // left alone.
        if (s && logField_ && logField_->parent() == s.get()) s->setChildIndex(logField_.get(), s->numChildren() - 1);
    });
    logTopTimer_->start();
}

void VeskAne::SaveImageToCameraRoll(rt::Event*) {
    if (isWindows()) {
        rt::trace("SaveImageToCameraRoll: no camera roll on the desktop");
        return;
    }
    NativeCallLog::record("cameraRoll", "isSupported");
    log("permission denied");
}

void VeskAne::sendLocalNotification(const std::string& txt) {
    // The service is started on the first notification only; later calls go straight to
    // scheduling.
    if (!notificationsStarted_) {
        notificationsStarted_ = true;
        NativeCallLog::record("notifications", "start");
    }
    // Cancelling comes before scheduling, so repeated calls ask for one pending notification
    // instead of piling them up. In the other order the new one would be cancelled too.
    NativeCallLog::record("notifications", "cancelAll");
    NativeCallLog::record("notifications", "setBadgeNumber", {"1"});
    NativeCallLog::record("notifications", "schedule", {"1234", txt, "Hello World!", "3600", "daily"});
    log("notifications are not supported on this platform.");
}

void VeskAne::run_dialog_server() {
    if (dialogServerStarted_) return;
    dialogServerStarted_ = true;
    NativeCallLog::record("dialogs", "isSupported");
    log("dialogs supported: false");
}

void VeskAne::invokeDialog(const std::string& txt) { NativeCallLog::record("dialogs", "alert", {txt, "", "OK"}); }

void VeskAne::quitGameDialog() {
    bool chinese = getSysLang() == "zh-CN";
    NativeCallLog::record("dialogs", "quitDialog",
                          {chinese ? "確認退出遊戲？" : "Are you sure to quit game?", "OK", "Cancel"});
}

void VeskAne::onQuitDialogClosed(const std::string& id, const std::string& button) {
    log("Dialog Closed: id=" + id + " button=" + button);
    // The button arrives as text. Only "0" broadcasts QUIT to the game; any other answer is just
    // logged.
    if (button == "0") EventBroadcaster::getIns().dispatchEvent(GlobalEvent(GlobalEvent::QUIT));
}

void VeskAne::initNativeShare() {
    NativeCallLog::record("share", "isSupported");
    log("share supported: false");
}

void VeskAne::nativeShare(const std::string& scTxt, const std::string& tcTxt, const std::string& enTxt,
                          const std::string& url) {
    // Asked without folding, so that "zh-TW" stays apart and gets its own text. Codes such as
    // "zh-HK" match neither case and take the English one.
    std::string lang = getSysLang(false);
    std::string text = lang == "zh-CN" ? scTxt : lang == "zh-TW" ? tcTxt : enTxt;
    // If the chosen text is empty, the first non-empty one is taken in the order English, tcTxt,
    // scTxt. With "zh-TW", an empty tcTxt and English "Hi", "Hi" is shared.
    if (text.empty()) text = !enTxt.empty() ? enTxt : !tcTxt.empty() ? tcTxt : scTxt;
    NativeCallLog::record("share", "share", {text, url});
}

void VeskAne::moreGames(const std::string& iosKey, const std::string& androidKey) {
    // The store pages of the publisher's other games are not configured in this build: nothing opens.
    NativeCallLog::record("moreGames", "open", {iosKey, androidKey});
}
