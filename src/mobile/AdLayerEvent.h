#pragma once
// A notice of the ad-mediation layer: banner failed, interstitial failed, interstitial received.
#include <string>

#include "runtime/events/Event.h"

class AdLayerEvent : public rt::Event {
public:
    static constexpr const char* BANNER_FAILED = "bannerFailed";
    static constexpr const char* INTERSTITIAL_FAILED = "interstitialFailed";
    static constexpr const char* INTERSTITIAL_RECEIVED = "interstitialReceived";

    AdLayerEvent(std::string type, std::string data = "") : rt::Event(std::move(type)), data(std::move(data)) {}

    std::string data;
};
