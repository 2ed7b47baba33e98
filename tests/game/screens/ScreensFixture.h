#pragma once
// The whole program started headless on a fresh local store: the entry object on the stage, frames
// stepped until the screen flow runs. Clicks go to named children through the real pointer path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/services/Links.h"
#include "runtime/services/Settings.h"
#include "runtime/services/SoundMixer.h"
#include "runtime/services/Store.h"
#include "src/ActionsBeforeGame/ClassPreloader.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/StructureGame/ClassControllStructureGame.h"
#include "src/StructureGame/ClassControlGame.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassKeys.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ClassStars.h"
#include "src/shell/ControlSounds.h"
#include "src/shell/GameData.h"
#include "src/shell/kestrune.h"

class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rats-screens-XXXXXX").string();
        folder_ = mkdtemp(tmpl.data());
        rt::Settings::set(rt::Settings::STORE_FOLDER, folder_);
        installGameData();
        kestrune::registerClass();
        // The flows drive a level's outcome by its reports: a plain level that plays nothing.
        ClassControlGame::levelFactory = [] {
            auto level = std::make_shared<ClassBaseLevel>();
            level->build();
            return level;
        };
        opened_.clear();
        previousOpener_ = rt::Links::setOpener([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
        resetProcess();
    }
    void TearDown() override {
        stopProgram();
        ClassControlGame::levelFactory = nullptr;
        rt::Links::setOpener(previousOpener_);
        rt::Settings::clearAll();
        std::filesystem::remove_all(folder_);
    }

    // Everything a new process would start without.
    void resetProcess() {
        rt::Store::resetForTests();
        ClassFlags::resetToDefaults();
        ClassSetDataGame::resetForTests();
        ClassStars::resetForTests();
        ControlSounds::resetForTests();
        rt::Application::instance().clearExitRequest();
    }

    // Starts the program and steps until the first screen is up (or the limit is reached).
    void startProgram(int limit = 30) {
        runtime = std::make_unique<rt::Runtime>();
        preloader = std::make_shared<ClassPreloader>();
        runtime->stage().addChild(preloader);
        for (int f = 0; f < limit && !started(); ++f) runtime->step();
        ASSERT_TRUE(started()) << "the start-up did not reach the screen flow";
    }
    // The window closes (the store is written out), memory is forgotten.
    void stopProgram() {
        if (!runtime) return;
        rt::Store::flushAll();
        if (kestrune::qqq) kestrune::qqq->objectControllStructureGame.reset();
        runtime->stage().removeChildren();
        preloader.reset();
        for (int i = 0; i < 3; ++i) runtime->step();
        ClassKeys::destroy();
        kestrune::swfMoviesIntro.reset();
        kestrune::swfMoviesStructur.reset();
        kestrune::swfMoviesGame.reset();
        kestrune::swfMoviesFon.reset();
        kestrune::swfMoviesInterface.reset();
        kestrune::swfMoviesKonstructor.reset();
        kestrune::swfMoviesZ.reset();
        ControlSounds::resetForTests();
        rt::SoundMixer::stopAll();
        runtime.reset();
    }
    void restartProgram() {
        stopProgram();
        resetProcess();
        startProgram();
    }

    static bool started() { return kestrune::qqq && kestrune::qqq->gameStarted(); }
    static ClassControllStructureGame& flow() { return *kestrune::qqq->objectControllStructureGame; }

    void steps(int n) { runtime->stepFrames(n); }

    // Clicks the middle of a named descendant of the screen (through the pointer: over, press,
    // release, click), then runs that frame.
    void clickOn(const std::shared_ptr<rt::DisplayObjectContainer>& root, const std::string& path) {
        auto target = find(root, path);
        ASSERT_TRUE(target) << "no child " << path;
        rt::Rectangle b = target->getBounds(&runtime->stage());
        runtime->queuePointerMove(b.x + b.width / 2, b.y + b.height / 2);
        runtime->step();
        runtime->queueClick(b.x + b.width / 2, b.y + b.height / 2);
        runtime->step();
    }
    // "a/b/c": children by name, one level each.
    static std::shared_ptr<rt::DisplayObject> find(std::shared_ptr<rt::DisplayObjectContainer> root, const std::string& path) {
        std::shared_ptr<rt::DisplayObject> at = root;
        std::size_t start = 0;
        while (at && start <= path.size()) {
            std::size_t slash = path.find('/', start);
            std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(at);
            at = c ? c->getChildByName(name) : nullptr;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }

    std::unique_ptr<rt::Runtime> runtime;
    std::shared_ptr<ClassPreloader> preloader;
    std::vector<std::string> opened_;
    std::string folder_;
    rt::Links::Opener previousOpener_;
};
