// SIGTERM and SIGINT end every long-running program promptly and cleanly: the game (headless, on
// its menus or in a level), levelview and the solver (with its process copies) all exit with 0
// soon after the signal (a tenth of a second when the machine is quiet; the test allows five, for
// a sanitizer build on a machine busy with other tests). (That the stores are written out on the signal is the runtime's
// own test.)
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "src/program/ScratchFolder.h"
#include "support/ProgramRun.h"

extern char** environ;

namespace {

struct Ending {
    bool exited = false;
    int code = -1;
    double seconds = 0;  // from the signal to the end
};

// Starts the program, lets it work for a while, sends the signal and waits up to five seconds.
Ending stop(std::vector<std::string> args, int sig, const std::string& storeFolder) {
    setenv("RATS_STORE_FOLDER", storeFolder.c_str(), 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Ending e;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return e;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    auto t0 = std::chrono::steady_clock::now();
    kill(pid, sig);
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            e.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            e.exited = WIFEXITED(status);
            e.code = e.exited ? WEXITSTATUS(status) : -1;
            return e;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    e.seconds = 99;
    return e;
}

}  // namespace

TEST(Signals, EndEveryProgramCleanly) {
    const std::string levelview = std::filesystem::path(RATS_SOLVER).parent_path() / "levelview";
    // A replay whose one shot comes much later: the level is in play when the signal comes. (That a
    // change still pending is written out on the signal is the runtime's own test.)
    ScratchFolder lists("rats-signal-shots");
    const std::string later = lists.path() + "/later.shots";
    std::FILE* f = std::fopen(later.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("99999: 70,380 -> 300,200 3\n", f);
    std::fclose(f);
    const std::vector<std::vector<std::string>> programs = {
        {RATS_PROGRAM, "--headless"},
        {RATS_PROGRAM, "--replay", later, "--level", "1", "--headless", "--limit", "999999"},
        {levelview, "30", "--frames", "1000000", "-o", "/dev/null"},
        {RATS_SOLVER, "30", "--time-limit", "600", "--jobs", "2"},
    };
    for (const auto& args : programs)
        for (int sig : {SIGTERM, SIGINT}) {
            ScratchFolder store("rats-signal");
            Ending e = stop(args, sig, store.path());
            std::string what = args[0] + " " + args[1] + " with signal " + std::to_string(sig);
            EXPECT_TRUE(e.exited) << what;
            EXPECT_EQ(e.code, 0) << what;
            EXPECT_LT(e.seconds, 5.0) << what;
        }
    unsetenv("RATS_STORE_FOLDER");
}

TEST(Signals, ASecondCopyOfTheGameOnTheSameStoreSaysSoAndSavesNothing) {
    ScratchFolder store("rats-two-copies");
    setenv("RATS_STORE_FOLDER", store.path().c_str(), 1);
    std::vector<std::string> args = {RATS_PROGRAM, "--headless"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t first = 0;
    ASSERT_EQ(posix_spawn(&first, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));

    ProgramRun second = ProgramRun::game("--headless --frames 30");
    EXPECT_EQ(second.code, 0);
    EXPECT_NE(second.err.find("in use by another copy of the game"), std::string::npos) << second.err;

    kill(first, SIGTERM);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // With the first copy gone, the next one owns the store again.
    ProgramRun third = ProgramRun::game("--headless --frames 30");
    EXPECT_EQ(third.err, "");
    unsetenv("RATS_STORE_FOLDER");
}
