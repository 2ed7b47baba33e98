/*
 * Runs the start-up as a chain of listeners: a step waits for its event or condition, removes its
 * own listener and calls the next step. The libraries load strictly one at a time, with i as the
 * index into arrSwfMovies, while a per-frame watcher looks for a load that failed. Readiness of
 * the sounds is polled by frame, and the intro hands over by its FINISH event or is skipped.
 */
#include "src/shell/kestrune.h"

#include <cstdio>

#include "runtime/core/Application.h"
#include "runtime/core/ClassRegistry.h"
#include "runtime/display/Stage.h"
#include "src/ActionsBeforeGame/ClassIntro.h"
#include "src/ActionsBeforeGame/FPS.h"
#include "src/StructureGame/ClassControllStructureGame.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassInformGame.h"
#include "src/shell/ClassKeys.h"
#include "src/shell/ClassPaused.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ClassStars.h"
#include "src/shell/ControlSounds.h"

void kestrune::registerClass() {
    // The instance has to be owned by a shared_ptr, because startGame() calls sharedSelf().
    rt::ClassRegistry::registerClass("kestrune", [] { return std::static_pointer_cast<rt::DisplayObject>(std::make_shared<kestrune>()); });
}

kestrune::kestrune() {
    qqq = this;
    addEventListener(rt::Event::ADDED, this, &kestrune::makeArrMovies);
}

kestrune::~kestrune() {
    // A newer instance may have taken qqq over; its pointer must survive this one's destruction.
    if (qqq == this) qqq = nullptr;
}

void kestrune::makeArrMovies(rt::Event& e) {
    if (e.target() != this) return;  // a child being added later starts nothing
    // One-shot: adding the object to a parent again must not restart the loading.
    removeEventListener(rt::Event::ADDED, this, &kestrune::makeArrMovies);
    swfMoviesIntro = std::make_shared<ApplicationAssetsIntro>();
    swfMoviesStructur = std::make_shared<ApplicationAssetsStructur>();
    swfMoviesGame = std::make_shared<ApplicationAssetsGame>();
    swfMoviesFon = std::make_shared<ApplicationAssetsFon>();
    swfMoviesInterface = std::make_shared<ApplicationAssetsInterface>();
    swfMoviesKonstructor = std::make_shared<ApplicationAssetsKonstructor>();
    swfMoviesZ = std::make_shared<ApplicationAssetsZ>();
    arrSwfMovies = {swfMoviesIntro, swfMoviesStructur, swfMoviesGame, swfMoviesFon,
                    swfMoviesInterface, swfMoviesKonstructor, swfMoviesZ};
    loadOrder.clear();
    i = 0;
    addEventListener(rt::Event::ENTER_FRAME, this, &kestrune::watchLoading);
    loadMovies();
}

void kestrune::loadMovies() {
    auto& holder = arrSwfMovies[i];
    loadOrder.push_back(holder->file());
    holder->init();
    // Listening after init() misses nothing, because a holder sends INIT on a later frame, not
    // inside init().
    holder->addEventListener(rt::Event::INIT, this, &kestrune::waitLoadMovies);
}

void kestrune::waitLoadMovies(rt::Event&) {
    arrSwfMovies[i]->removeEventListener(rt::Event::INIT, this, &kestrune::waitLoadMovies);
    // Index 6 is the last of the seven holders: at i = 5 this steps to 6 and loads it, at i = 6
    // the start-up moves on.
    if (i < 6) {
        ++i;
        loadMovies();
        return;
    }
    removeEventListener(rt::Event::ENTER_FRAME, this, &kestrune::watchLoading);
    // Drops only this list's references; the static fields still own the holders.
    arrSwfMovies.clear();
    startLoadSounds();
}

// A library that cannot be read would leave the window blank for good: say so on stderr and end
// the program with exit code 1 instead.
void kestrune::watchLoading(rt::Event&) {
    // Once the list is cleared i is still 6, so the empty test has to come before the indexing.
    if (arrSwfMovies.empty() || !arrSwfMovies[i]->failed()) return;
    removeEventListener(rt::Event::ENTER_FRAME, this, &kestrune::watchLoading);
    const auto& holder = arrSwfMovies[i];
    std::fprintf(stderr, "rats: cannot load the art library %s: %s\n", holder->file().c_str(), holder->error().c_str());
    rt::Application::instance().exit(1);
}

void kestrune::startLoadSounds() {
    ControlSounds::init();
    addEventListener(rt::Event::ENTER_FRAME, this, &kestrune::waitRedyLoadSounds);
}

void kestrune::waitRedyLoadSounds(rt::Event&) {
    if (!ControlSounds::isReady) return;
    removeEventListener(rt::Event::ENTER_FRAME, this, &kestrune::waitRedyLoadSounds);
    startIntro();
}

void kestrune::startIntro() {
    if (!ClassFlags::isShowIntro || !swfMoviesIntro) {
        startGame();
        return;
    }
    objectIntro = std::make_shared<ClassIntro>(*swfMoviesIntro);
    addChild(objectIntro);
    objectIntro->init();
    objectIntro->addEventListener(ClassIntro::FINISH, this, &kestrune::introFinished);
}

void kestrune::introFinished(rt::Event&) {
    // The local pointer keeps the intro alive until destroy() has run, though the member is
    // already empty.
    auto intro = std::move(objectIntro);
    objectIntro.reset();
    intro->removeEventListener(ClassIntro::FINISH, this, &kestrune::introFinished);
    removeChild(intro.get());
    intro->destroy();
    startGame();
}

void kestrune::showPaused(rt::Event&) { ClassPaused::show(*this); }

void kestrune::startGame() {
    // Without a stage the FPS overlay is not shown and the keys are not set up, but the rest still
    // runs.
    rt::Stage* st = stage();
    if (st) mainStage = std::static_pointer_cast<rt::Stage>(st->sharedSelf());
    fp = std::make_shared<FPS>();
    if (st) st->addChild(fp);
    ClassInformGame::assignNameGame();
    ClassSetDataGame::loadDataGame();
    ClassSetDataGame::SaveAllAchivenetsInFirstTimeGame();
    ClassStars::init();
    if (st) ClassKeys::init(*st);
    objectControllStructureGame =
        std::make_unique<ClassControllStructureGame>(std::static_pointer_cast<rt::DisplayObjectContainer>(sharedSelf()));
    // Set before init(), so code called from there already sees the game as started.
    gameStarted_ = true;
    objectControllStructureGame->init();
}
