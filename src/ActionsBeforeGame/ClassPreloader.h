#pragma once
// The program's entry object. Once on the stage it registers the stage, starts the mobile services,
// loads the preload library and prepares its clip (never shown), then hands over: it creates the
// main class by its name "kestrune" and adds it to the stage above itself.
#include <memory>

#include "runtime/display/MovieClip.h"

class ApplicationAssetsPreload;
namespace rt {
class TextField;
class MouseEvent;
}

class ClassPreloader : public rt::MovieClip {
public:
    static constexpr const char* kMainClassName = "kestrune";

    std::shared_ptr<ApplicationAssetsPreload> objectAssets;
    std::shared_ptr<rt::MovieClip> movie;
    std::shared_ptr<rt::MovieClip> movieProgress;
    std::shared_ptr<rt::TextField> fieldTextPercent;

    ClassPreloader();

    bool handedOver() const { return handedOver_; }

private:
    void addedToStageHandler(rt::Event& e);
    void preloading(rt::Event& e);
    void watchPreload(rt::Event& e);
    void goSponsor(rt::MouseEvent& e);
    void init();
    void destroy();
    bool handedOver_ = false;
};
