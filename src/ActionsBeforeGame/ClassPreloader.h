#pragma once
// The program's entry object. Once on the stage it registers the stage, starts the mobile services,
// loads the preload library and prepares its clip (never shown), then hands over: it creates the
// main class by its name "kestrune" and adds it to the stage above itself.
//
// A web portal's build (the switch isCPM) runs the portal's branch instead: the sponsor's advert box
// stands while the progress display counts the program in, and the hand-over, once the bar is full,
// takes the advert down. This desktop build has no portal: the advert box is a null layer that
// records what was asked of it in NativeCallLog (service "advert").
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

    // The sponsor's advert box is up.
    bool isAdvert = false;

    ClassPreloader();

    // The progress display, once a frame while the program comes in: the bar and the percentage
    // follow the bytes of the program loaded; a pass that finds the bar full hands over.
    void update(rt::Event& e);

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
