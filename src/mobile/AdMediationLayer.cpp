/*
 * Writes each request to the ad layer into NativeCallLog as an "ads" entry, with the arguments
 * flattened to text. Only the configuration is also kept, and each configure replaces it whole.
 */
#include "src/mobile/AdMediationLayer.h"

#include "src/mobile/AdLayerEvent.h"
#include "src/mobile/NativeCallLog.h"

AdMediationLayer& AdMediationLayer::shared() {
    // Held through a pointer that is never freed, so the layer is still there while other statics
    // are destroyed.
    static std::shared_ptr<AdMediationLayer>* layer = new std::shared_ptr<AdMediationLayer>(std::make_shared<AdMediationLayer>());
    return **layer;
}

void AdMediationLayer::configure(const std::vector<Item>& items) {
    items_ = items;
    std::vector<std::string> args;
    for (const Item& i : items) {
        // Network admob with identifiers a and b, weight 30 and extra 5 becomes "admob(a,b)*30+5";
        // a negative extra adds nothing.
        std::string text = i.network + "(";
        for (std::size_t k = 0; k < i.identifiers.size(); ++k) text += (k ? "," : "") + i.identifiers[k];
        text += ")*" + std::to_string(i.weight);
        if (i.extra >= 0) text += "+" + std::to_string(i.extra);
        args.push_back(text);
    }
    NativeCallLog::record("ads", "configure", args);
}

void AdMediationLayer::showBanner(BannerSize size, int position) {
    NativeCallLog::record("ads", "showBanner", {size == BannerSize::Smart ? "smart" : "300x250", std::to_string(position)});
}

void AdMediationLayer::hideBanner() { NativeCallLog::record("ads", "hideBanner"); }

void AdMediationLayer::showOrLoadInterstitial() { NativeCallLog::record("ads", "showOrLoadInterstitial"); }

void AdMediationLayer::notify(const std::string& type, const std::string& data) {
    AdLayerEvent e(type, data);
    dispatchEvent(e);
}
