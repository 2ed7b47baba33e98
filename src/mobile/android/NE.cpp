/*
 * Application focus events and the bus's quit request meet here. init() hooks DEACTIVATE,
 * ACTIVATE, KEY_DOWN and QUIT and records the stage's frame rate, which frontMode later restores
 * after bgMode has lowered it. Quitting takes two steps: quitGame asks for the exit, onExiting
 * refuses it once, and a repeating timer then asks again.
 */
#include "src/mobile/android/NE.h"

#include <stdexcept>

#include "runtime/core/Application.h"
#include "runtime/core/Timer.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/services/SoundMixer.h"
#include "src/event/EventBroadcaster.h"
#include "src/event/GlobalEvent.h"
#include "src/mobile/MobilePlatform.h"
#include "src/mobile/StageReference.h"
#include "src/shell/NumberText.h"

namespace {
// Set by the first construction and not cleared again, so a second NE throws even if the first
// came from outside getIns().
bool instanceMade = false;
}

NE::NE() {
    if (instanceMade) throw std::runtime_error("NE ins exists already");
    instanceMade = true;
    rt::trace("init NE");
}

NE::~NE() = default;

NE& NE::getIns() {
    static NE* ins = new NE();  // lives for the whole run
    return *ins;
}

namespace {
// Builds the singleton during static initialisation, but hooks no events; that waits for init().
const bool madeAtStart = (NE::getIns(), true);
}

void NE::init() {
    if (initialised_) return;
    auto& app = rt::Application::instance();
    deactivateId_ = app.addEventListener(rt::Event::DEACTIVATE, [this](rt::Event& e) { bgMode(&e); });
    activateId_ = app.addEventListener(rt::Event::ACTIVATE, [this](rt::Event& e) { frontMode(&e); });
    keyId_ = app.addEventListener(rt::KeyboardEvent::KEY_DOWN, [this](rt::Event& e) {
        if (auto* k = dynamic_cast<rt::KeyboardEvent*>(&e)) exectKey(*k);
    });
    auto stage = StageReference::getStage();
    rt::trace(rt::Event::DEACTIVATE);
    rt::trace(stage ? "[object Stage]" : "null");
    stage_ = stage;
    // Read once: a stage frame rate set after init() is replaced by this value on the next return
    // to the front.
    targetFrameRate_ = stage ? stage->frameRate() : 0;
    rt::trace(numberText(targetFrameRate_));
    quitId_ = EventBroadcaster::getIns().addEventListener(GlobalEvent::QUIT, [this](rt::Event& e) { quitGame(&e); });
    initialised_ = true;
}

void NE::installVolume(double v) {
    volume_ = v;
    rt::SoundMixer::setGlobalVolume(v);
}

void NE::bgMode(rt::Event*) {
    installVolume(0);
    // The flag is set before the bus event, so listeners that read gamePaused already see the new
    // state. They still run at the old frame rate, which drops afterwards.
    gamePaused = true;
    EventBroadcaster::getIns().dispatchEvent(GlobalEvent(GlobalEvent::GAME_PAUSED));
    auto stage = stage_.lock();
    if (stage) stage->setFrameRate(kMinFrameRate);
    rt::trace("---------------------in bgMode--_stage.frameRate-" + numberText(stage ? stage->frameRate() : 0));
}

void NE::frontMode(rt::Event*) {
    installVolume(1);
    gamePaused = false;
    // Restored before GAME_RESUME goes out, the reverse of bgMode, so listeners resume at full
    // rate.
    if (auto stage = stage_.lock()) stage->setFrameRate(targetFrameRate_);
    EventBroadcaster::getIns().dispatchEvent(GlobalEvent(GlobalEvent::GAME_RESUME));
}

void NE::exectKey(const rt::KeyboardEvent& e) {
    // A desktop keyboard's Home key is not the phone's Home button.
    if (e.keyCode == KEY_HOME && !MobilePlatform::isWindows()) {
        bgMode();
    } else if (e.keyCode == KEY_BACK) {
        rt::trace("BACKSPACE or BACK is pressed");
    }
}

void NE::quitGame(rt::Event*) {
    auto& app = rt::Application::instance();
    // The id stays set after the listener is removed, so a repeated QUIT neither adds a second
    // listener nor blocks the exit again.
    if (!exitingId_) exitingId_ = app.addEventListener(rt::Event::EXITING, [this](rt::Event& e) { onExiting(e); });
    app.exit();
}

void NE::onExiting(rt::Event& e) {
    // The first exiting notice is held back and the exit is asked again every 100 ms. Only that
    // first notice is cancelled: cancelling every one would keep the program from ever ending.
    e.preventDefault();
    rt::Application::instance().removeEventListener(rt::Event::EXITING, exitingId_);
    if (!exitTimer_) {
        exitTimer_ = std::make_shared<rt::Timer>(kExitRetryMs, 0);
        exitTimer_->addEventListener(rt::Timer::TIMER, [this](rt::Event& ev) { onExitingTimer(ev); });
        exitTimer_->start();
    }
}

void NE::onExitingTimer(rt::Event&) { rt::Application::instance().exit(); }

