/*
 * Checks the process-wide application object: exit requests that a listener can veto, activation
 * events, the language read from the environment and the memory count. The first two tests share
 * one Application::instance(), so they remove their listeners before returning; one left behind
 * would refer to locals that are gone. The environment is shared too, which is why the language
 * test puts LANG back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/core/Application.h"

using namespace rt;

TEST(Application, ExitingNoticeCanKeepTheProgramRunning) {
    Application& app = Application::instance();
    app.clearExitRequest();
    int notices = 0;
    auto id = app.addEventListener(Event::EXITING, [&](Event& e) {
        ++notices;
        e.preventDefault();
    });
    app.exit(3);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(app.exitRequested());
    app.removeEventListener(Event::EXITING, id);

    // A listener that asks to exit again does not loop.
    id = app.addEventListener(Event::EXITING, [&](Event&) {
        ++notices;
        app.exit(4);
    });
    // The listener's exit(4) sends no second notice, so notices goes only from 1 to 2, and the
    // outer call's code 5 is the one kept.
    app.exit(5);
    EXPECT_EQ(notices, 2);
    EXPECT_TRUE(app.exitRequested());
    EXPECT_EQ(app.exitCode(), 5);
    app.removeEventListener(Event::EXITING, id);
    app.clearExitRequest();
}

TEST(Application, ActivationEventsOnlyOnChange) {
    Application& app = Application::instance();
    std::vector<std::string> log;
    auto a = app.addEventListener(Event::ACTIVATE, [&](Event&) { log.push_back("activate"); });
    auto d = app.addEventListener(Event::DEACTIVATE, [&](Event&) { log.push_back("deactivate"); });
    app.notifyActivate();  // already active
    app.notifyDeactivate();
    app.notifyDeactivate();
    EXPECT_FALSE(app.active());
    app.notifyActivate();
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate"}));
    app.removeEventListener(Event::ACTIVATE, a);
    app.removeEventListener(Event::DEACTIVATE, d);
}

TEST(Application, SystemFacts) {
    EXPECT_EQ(Application::osText().rfind("Linux", 0), 0u);
    const char* saved = std::getenv("LANG");
    // Copied before the first setenv(), since the pointer from getenv() may not survive a change
    // to the variable.
    std::string keep = saved ? saved : "";
    // Both take precedence over LANG, so they must be gone for the cases below to decide the
    // language.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    const std::pair<const char*, const char*> cases[] = {{"ru_RU.UTF-8", "ru"}, {"DE", "de"}, {"C", "en"}, {"", "en"}, {"1x", "en"}};
    for (auto [lang, code] : cases) {
        setenv("LANG", lang, 1);
        EXPECT_EQ(Application::languageCode(), code) << lang;
    }
    if (saved) setenv("LANG", keep.c_str(), 1);
    else unsetenv("LANG");
}

TEST(Application, MemoryInUseGrowsWithAllocatedAndTouchedMemory) {
    std::uint64_t before = rt::Application::memoryInUse();
    ASSERT_GT(before, 0u);
    // Writing a 1 to every byte touches all 64 MiB, so the pages really count as in use; the check
    // asks for half of that as growth.
    std::vector<char> block(64 << 20, 1);
    EXPECT_GT(rt::Application::memoryInUse(), before + (32u << 20));
    EXPECT_EQ(block[12345], 1);
}
