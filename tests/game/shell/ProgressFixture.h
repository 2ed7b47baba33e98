#pragma once
// A fresh local store in a temporary folder, and a "restart" that forgets everything in memory
// (as a new process would) and runs the start-up's progress steps again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/services/Settings.h"
#include "runtime/services/Store.h"
#include "src/shell/ClassFlags.h"
#include "src/shell/ClassInformGame.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/ClassStars.h"

class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rats-progress-XXXXXX").string();
        folder_ = mkdtemp(tmpl.data());
        rt::Settings::set(rt::Settings::STORE_FOLDER, folder_);
        rt::Store::resetForTests();
        ClassFlags::resetToDefaults();
        forgetMemory();
    }
    void TearDown() override {
        rt::Store::resetForTests();
        forgetMemory();
        ClassFlags::resetToDefaults();
        rt::Settings::clear(rt::Settings::STORE_FOLDER);
        std::filesystem::remove_all(folder_);
    }
    static void forgetMemory() {
        ClassSetDataGame::resetForTests();
        ClassStars::resetForTests();
    }
    // The progress part of the start-up.
    static void startUp() {
        ClassInformGame::assignNameGame();
        ClassSetDataGame::loadDataGame();
        ClassSetDataGame::SaveAllAchivenetsInFirstTimeGame();
        ClassStars::init();
    }
    // The process ends without a flush (a crash), then starts again.
    static void crashAndRestart() {
        rt::Store::resetForTests();
        forgetMemory();
        startUp();
    }
    // The window is closed (orderly close flushes every store), then the game starts again.
    static void closeAndRestart() {
        rt::Store::flushAll();
        crashAndRestart();
    }
    static std::shared_ptr<rt::Store> store() { return ClassSetDataGame::store(); }

    std::string folder_;
};
