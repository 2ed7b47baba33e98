/*
 * Sets up the whole game in one object and drives it frame by frame, either freely through run()
 * or by script. The constructor prepares storage, random seed, game data and window, then puts the
 * preloader on the stage; startUp() steps until the screen flow exists. The navigation methods
 * build on that: each waits for a screen with stepUntil, clicks real buttons with clickOn and
 * waits for the next screen. Failures of construction and start-up are kept in error_, and quit()
 * closes the session once.
 */
#include "src/program/GameSession.h"

#include <stdexcept>

#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/services/Settings.h"
#include "runtime/services/SoundMixer.h"
#include "runtime/services/Store.h"
#include "runtime/services/XmlDocument.h"
#include "src/ActionsBeforeGame/ClassPreloader.h"
#include "src/MenuGame/ClassMainMenu.h"
#include "src/MenuGame/ClassSelector.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/StructureGame/ClassControlGame.h"
#include "src/StructureGame/ClassControllStructureGame.h"
#include "src/StructureGame/InterfaceGame/ClassInterfaceGame.h"
#include "src/StructureGame/InterfaceGame/ClassMenuGame.h"
#include "src/StructureGame/ScreenArt.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/GameData.h"
#include "src/shell/GameRandom.h"
#include "src/shell/kestrune.h"

GameSession::GameSession(Options options) : options_(std::move(options)) {
    // Folder and seed come first, so the saves further down go to the chosen folder and the game
    // data is installed with the generator already seeded.
    if (!options_.storeFolder.empty()) rt::Settings::set(rt::Settings::STORE_FOLDER, options_.storeFolder);
    if (options_.seed) GameRandom::seed(*options_.seed);
    installGameData();
    kestrune::registerClass();

    rt::RuntimeOptions ro;
    ro.headless = options_.headless;
    ro.title = "Rats";
    if (options_.windowWidth > 0) ro.windowWidth = options_.windowWidth;
    if (options_.windowHeight > 0) ro.windowHeight = options_.windowHeight;
    try {
        runtime_ = std::make_unique<rt::Runtime>(ro);
    } catch (const std::exception& e) {
        // runtime_ stays null here; step() and quit() check for that, while startUp() and run()
        // stop at error_.
        error_ = std::string("cannot open the window: ") + e.what();
        return;
    }

    if (options_.startLevel) {
        const int n = *options_.startLevel;
        // Only a document made of nothing but white space is refused, such as two blanks and a
        // line break. A zero-length one means that none was given, and level n is started from
        // what is already stored.
        if (options_.document.find_first_not_of(" \t\r\n") == std::string::npos && !options_.document.empty()) {
            error_ = "the level document is empty";
            return;
        }
        if (!options_.document.empty()) {
            std::string why;
            auto doc = rt::XmlDocument::parse(options_.document, &why);
            if (!doc) {
                error_ = "not a level document: " + why;
                return;
            }
            ClassSetDataGame::saveXMLLevelToShara(*doc, n);
            if (n != 0) ClassFlags::isLevelsFromCode = false;
        }
        // Both start values are set before the preloader joins the stage below, so they are in
        // place when its first frame runs. An early return above leaves the stage without a
        // preloader.
        ClassSetDataGame::saveNumLastLevel(n);
        ClassFlags::isStartFirstLevel = true;
    }
    runtime_->stage().addChild(std::make_shared<ClassPreloader>());
}

GameSession::~GameSession() { quit(); }

bool GameSession::started() const { return kestrune::qqq && kestrune::qqq->gameStarted(); }

// Null until the start-up is through. The pointer is not owned, so callers fetch it again instead
// of keeping it across frames.
ClassControllStructureGame* GameSession::flow() const {
    return started() ? kestrune::qqq->objectControllStructureGame.get() : nullptr;
}

void GameSession::step() {
    if (runtime_ && !quit_) runtime_->step();
}

void GameSession::steps(int n) {
    for (int i = 0; i < n; ++i) step();
}

bool GameSession::stepUntil(int limit, bool (GameSession::*done)() const) {
    // The condition is tested before each step and once more after the last. With limit 3, a
    // screen that appears on the third frame still counts, and one already up costs no frame.
    for (int f = 0; f < limit && !(this->*done)(); ++f) {
        // An exit request or an ended session gives up early instead of using the rest of the
        // limit.
        if (!runtime_ || quit_ || rt::Application::instance().exitRequested()) return false;
        step();
    }
    return (this->*done)();
}

bool GameSession::startUp(int frameLimit) {
    if (!error_.empty()) return false;
    if (stepUntil(frameLimit, &GameSession::started)) {
        // The store already said so on stderr; the window says it too.
        if (ClassSetDataGame::store()->inUseElsewhere()) runtime_->setTitle("Rats - another copy is running: this one saves nothing");
        return true;
    }
    // Later calls to startUp() and run() then fail at once, since both look at error_ first.
    if (error_.empty()) error_ = "the start-up did not reach the screen flow";
    return false;
}

int GameSession::run() {
    if (!error_.empty()) return 1;
    return runtime_->run();
}

bool GameSession::clickOn(const std::shared_ptr<rt::DisplayObject>& target) {
    if (!target || !target->stage() || !runtime_) return false;
    // Bounds are taken in stage coordinates and the click goes to their centre: x 100 and width 40
    // give 120.
    rt::Rectangle b = target->getBounds(&runtime_->stage());
    double x = b.x + b.width / 2, y = b.y + b.height / 2;
    runtime_->queuePointerMove(x, y);
    // The pointer move gets a frame of its own, so the target can react to the pointer before the
    // click arrives.
    step();
    runtime_->queueClick(x, y);
    step();
    // True means that the click was delivered to that point, not that the target acted on it;
    // callers wait for the resulting screen.
    return true;
}

bool GameSession::mainMenuUp() const {
    auto f = flow();
    // A fading menu does not count as up, so scripts do not click on it during the transition.
    return f && f->mainMenu && !f->mainMenu->fading();
}

bool GameSession::selectorUp() const {
    auto f = flow();
    return f && f->selectorLevels && !f->selectorLevels->fading();
}

bool GameSession::levelUp() const { return playLevel() != nullptr; }

// Starts from the main menu or from any state that leads there within the limit. The limit applies
// to each wait separately, so the whole call can take about three times as many frames.
bool GameSession::openLevel(int n, int frameLimit) {
    if (!stepUntil(frameLimit, &GameSession::mainMenuUp)) return false;
    auto menu = flow()->mainMenu;
    if (!menu->movie || !clickOn(menu->movie->getChildByName("but_play"))) return false;
    if (!stepUntil(frameLimit, &GameSession::selectorUp)) return false;
    return chooseLevel(n, frameLimit);
}

bool GameSession::chooseLevel(int n, int frameLimit) {
    if (!selectorUp()) return false;
    auto select = flow()->selectorLevels;
    // Levels count from 1 and the array from 0: level 5 is entry 4, while 0 or a number past the
    // last entry is refused.
    if (n < 1 || n > int(select->arrForeMovieLevel.size())) return false;
    if (!clickOn(select->arrForeMovieLevel[std::size_t(n - 1)]->getChildByName("but"))) return false;
    return stepUntil(frameLimit, &GameSession::levelUp);
}

bool GameSession::backToLevelSelect(int frameLimit) {
    auto f = flow();
    if (!f || !f->controlGame || !f->controlGame->objectInterface) return false;
    auto bar = f->controlGame->objectInterface->objectGameMenu;
    if (!bar || !bar->movieMenu) return false;
    auto tray = ScreenArt::child(bar->movieMenu, "button_pause");
    if (!tray || !clickOn(tray)) return false;
    // clickOn measures the button once, so it must have reached its place before the next click is
    // aimed.
    steps(12);  // the tray slides open
    // The tray's buttons stand in the bar's button sprite.
    if (!clickOn(ScreenArt::child(bar->spriteForButtons, "button_selector"))) return false;
    return stepUntil(frameLimit, &GameSession::selectorUp);
}

std::shared_ptr<ClassBaseLevel> GameSession::playLevel() const {
    auto f = flow();
    if (!f || !f->controlGame) return nullptr;
    auto level = f->controlGame->objectLevel;
    // A level object that is not on a stage counts as no level, so levelUp() stays false until it
    // is attached.
    return level && level->stage() ? level : nullptr;
}

void GameSession::quit() {
    if (quit_ || !runtime_) return;
    // Set first, so the destructor after an explicit quit() does nothing. It also disables step(),
    // which is why the last frame below calls the runtime directly.
    quit_ = true;
    if (auto f = flow()) f->closeScreen();
    // Screens left inside their own handlers are released on the next frame; give them one.
    runtime_->stage().removeChildren();
    runtime_->step();
    // Flushed after the closing frame, so anything stored while the screens shut down is written
    // too.
    rt::Store::flushAll();
    rt::SoundMixer::stopAll();
}
