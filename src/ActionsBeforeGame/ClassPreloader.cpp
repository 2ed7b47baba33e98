/*
 * Drives the start of the program as a chain of events. Being added to the stage starts the
 * library load; the library's INIT leads to preloading, which either hands over at once or, with
 * isCPM on, lets update do so from the frame event. Meanwhile watchPreload looks for a failed load
 * and ends the program. The hand-over itself is init: it takes down the advert, releases the
 * preload objects through destroy and then creates the main class.
 */
#include "src/ActionsBeforeGame/ClassPreloader.h"

#include <algorithm>
#include <cstdio>

#include "runtime/core/Application.h"
#include "runtime/core/ClassRegistry.h"
#include "runtime/core/EmbeddedData.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "src/mobile/NativeCallLog.h"
#include "src/mobile/StageReference.h"
#include "src/mobile/VeskAne.h"
#include "src/shell/ApplicationAssetsPreload.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassLinks.h"
#include "src/shell/ClassMath.h"

ClassPreloader::ClassPreloader() {
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassPreloader::addedToStageHandler);
}

void ClassPreloader::addedToStageHandler(rt::Event&) {
    if (rt::Stage* st = stage()) StageReference::setStage(std::static_pointer_cast<rt::Stage>(st->sharedSelf()));
    VeskAne::getIns().show_ad_at(2018, 12, 1);
    VeskAne::getIns().initAds("simulation", "medium");
    // Runs once: a second arrival on the stage would otherwise start another load.
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassPreloader::addedToStageHandler);
    objectAssets = std::make_shared<ApplicationAssetsPreload>();
    // The listener is attached before init() so that an INIT raised during that call is not
    // missed.
    objectAssets->addEventListener(rt::Event::INIT, this, &ClassPreloader::preloading);
    objectAssets->init();
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassPreloader::watchPreload);
}

// Polls the library's failed flag once a frame, until preloading takes this listener off or a
// failure ends the program with exit code 1.
void ClassPreloader::watchPreload(rt::Event&) {
    if (!objectAssets || !objectAssets->failed()) return;
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassPreloader::watchPreload);
    std::fprintf(stderr, "rats: cannot load the art library %s: %s\n", objectAssets->file().c_str(),
                 objectAssets->error().c_str());
    rt::Application::instance().exit(1);
}

void ClassPreloader::preloading(rt::Event&) {
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassPreloader::watchPreload);
    objectAssets->removeEventListener(rt::Event::INIT, this, &ClassPreloader::preloading);
    movie = ClassMath::getCopyMovie(objectAssets, "preLoader");
    // The clip and each named child may be absent, so each is tested before use. Without a
    // progress bar movieProgress stays null, and update then hands over on its first pass.
    if (movie) {
        movie->gotoAndStop(1);
        if (auto start = movie->getChild<rt::MovieClip>("start")) {
            start->stop();
            start->setVisible(false);
        }
        if (auto logo = movie->getChildByName("logo")) {
            logo->setVisible(ClassFlags::isShowLogo);
            logo->addEventListener(rt::MouseEvent::CLICK, this, &ClassPreloader::goSponsor);
        }
        if (auto version = movie->getChild<rt::TextField>("version")) version->setText(ClassFlags::version);
        movieProgress = movie->getChild<rt::MovieClip>("pr");
        if (movieProgress) {
            movieProgress->stop();
            movieProgress->setVisible(true);
        }
        fieldTextPercent = movie->getChild<rt::TextField>("percentText");
        if (fieldTextPercent) fieldTextPercent->setVisible(true);
    }
    // With the switch on, the hand-over is left to update, hence the return before init().
    if (ClassFlags::isCPM) {
        NativeCallLog::record("advert", "show");
        isAdvert = true;
        addEventListener(rt::Event::ENTER_FRAME, this, &ClassPreloader::update);
        return;
    }
    init();
}

namespace {
// The program's own bytes: everything it carries is in it from the start.
double programBytes() {
    double total = 0;
    for (const std::string& name : rt::EmbeddedData::names())
        if (const rt::EmbeddedFile* file = rt::EmbeddedData::find(name)) total += double(file->size);
    return total;
}
}  // namespace

void ClassPreloader::update(rt::Event&) {
    if (handedOver_) return;
    // The bar is tested before it is moved, so a bar filled in this pass is seen as full in the
    // next. A 100-frame bar at frame 1 goes to 100 in the first pass and hands over in the second.
    if (!movieProgress || movieProgress->currentFrame() >= movieProgress->totalFrames()) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassPreloader::update);
        init();
        return;
    }
    const double total = programBytes(), loaded = total;
    // All bytes are present from the start, so loaded equals total and part is 1. A total of 0
    // also gives 1, which avoids dividing zero by zero.
    const double part = total > 0 ? loaded / total : 1;
    // Timeline frames count from 1, so a small part that rounds down to 0 is raised to 1.
    movieProgress->gotoAndStop(std::max(1, int(part * movieProgress->totalFrames())));
    if (fieldTextPercent) fieldTextPercent->setText(std::to_string(int(part * 100)) + "%");
}

void ClassPreloader::goSponsor(rt::MouseEvent&) { ClassLinks::goToLinkMore(); }

// Releases the preload objects but leaves this object on the stage, because init still asks for
// stage() afterwards. The logo's listener goes first, while movie can still be searched.
void ClassPreloader::destroy() {
    if (movie)
        if (auto logo = movie->getChildByName("logo"))
            logo->removeEventListener(rt::MouseEvent::CLICK, this, &ClassPreloader::goSponsor);
    if (objectAssets) objectAssets->destroy();
    objectAssets.reset();
    movie.reset();
    movieProgress.reset();
    fieldTextPercent.reset();
    nextFrame();
}

void ClassPreloader::init() {
    // Holds a reference to this object until init returns, whatever is released on the way.
    auto keep = shared_from_this();
    if (isAdvert && ClassFlags::isCPM) {
        NativeCallLog::record("advert", "hide");
        NativeCallLog::record("advert", "removeBox");
        isAdvert = false;
    }
    destroy();
    // Set before the main class is created, so it is true even when that creation fails.
    handedOver_ = true;
    auto main = rt::ClassRegistry::create(kMainClassName);
    if (!main) {
        std::fprintf(stderr, "rats: the main class \"%s\" is not registered\n", kMainClassName);
        rt::Application::instance().exit(1);
        return;
    }
    if (rt::Stage* st = stage()) st->addChild(main);
}
