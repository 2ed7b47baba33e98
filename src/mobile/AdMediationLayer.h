#pragma once
// The ad-mediation layer over two ad networks, as the services singleton uses it. On this desktop
// build it is a null layer: every request is written to NativeCallLog ("ads") and nothing is shown.
// Notices (AdLayerEvent) come only when a test sends them with notify().
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"

class AdMediationLayer : public rt::EventDispatcher {
public:
    enum class BannerSize { Smart, MediumRectangle };  // medium rectangle: 300 x 250

    // One network of the configuration: its adapter's identifiers, its weight and, for the first
    // network only, the extra value 5.
    struct Item {
        std::string network;                  // "admob" or "inmobi"
        std::vector<std::string> identifiers;  // admob: banner, interstitial; inmobi: placement
        int weight = 0;
        int extra = -1;                        // -1: none
    };

    static AdMediationLayer& shared();

    void configure(const std::vector<Item>& items);
    void showBanner(BannerSize size, int position);
    void hideBanner();
    void showOrLoadInterstitial();

    const std::vector<Item>& configuration() const { return items_; }

    // Delivers a notice as the networks would (tests).
    void notify(const std::string& type, const std::string& data = "");

private:
    std::vector<Item> items_;
};
