// The shipped program ends cleanly from wherever the player leaves it: on every screen, in a
// fade, with a level in play and on a level's result panel. Each case is a run of the sanitizer
// build with the leak checker on, ended by its frame count the way a closed window ends it; it
// must exit with its own code and the sanitizers must have nothing to say.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "src/program/GameSession.h"
#include "src/program/ScratchFolder.h"
#include "src/shell/ClassSetDataGame.h"
#include "support/CopyChecks.h"
#include "support/ProgramRun.h"
#include "support/RecordedSolutions.h"

namespace {


// Stage points of the buttons the runs click (their art places them there).
const char* const kPlay = "345,200";
const char* const kCredits = "345,262";
const char* const kBadges = "345,312";
const char* const kClear = "560,389";
const char* const kNextLevel = "402,282";
const char* const kBarBadges = "520,12";

struct Case {
    const char* where;
    std::string arguments;
    int code;              // the program's own exit code for that run
    bool playedStore;      // on a store with levels 2 to 30 scored (also for a replay)
};

// A store in which every level but the first has a score, so the game has been started and the
// next won level leads to the congratulation screen. Written by a life of the game in a copy.
void preparePlayedStore(const std::string& folder) {
    CopyChecks::run([&] {
        GameSession::Options o;
        o.storeFolder = folder;
        GameSession game(o);
        ASSERT_TRUE(game.startUp()) << game.error();
        for (int n = 2; n <= 30; ++n) ClassSetDataGame::setLevelScoresAndTotal(n, 500);
        game.quit();
    });
}

std::string clickAt(int frame, const char* point) { return " --click " + std::to_string(frame) + ":" + point; }

std::string sanitizerReport(const std::string& err) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"}) {
        std::size_t at = err.find(mark);
        if (at != std::string::npos) return err.substr(at, 2000);
    }
    return "";
}

}  // namespace

TEST(ProgramQuit, EndsCleanlyFromEveryScreen) {
    const std::string win1 = "--replay '" + RecordedSolutions::path(1) + "' --level 1 --headless";
    ScratchFolder shots("rats-quit-shots");
    const std::string lose1 = shots.path() + "/lose_01.shots";
    {
        // The one core shot up and away: nothing moves any more and the level is lost.
        FILE* f = std::fopen(lose1.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("2: 70,380 -> 120,200 3\n", f);
        std::fclose(f);
    }
    const std::string lose = "--replay '" + lose1 + "' --level 1 --headless";
    const Case cases[] = {
        {"during the start-up", "--headless --frames 3", 0, false},
        {"in the main menu's fade-in", "--headless --frames 12", 0, false},
        {"on the main menu", "--headless --frames 60", 0, false},
        {"in the main menu's fade-out", "--headless --frames 65" + clickAt(60, kPlay), 0, false},
        {"in the level select's fade-in", "--headless --frames 75" + clickAt(60, kPlay), 0, false},
        {"on the level select", "--headless --frames 100" + clickAt(60, kPlay), 0, false},
        {"on the level select's yes/no dialog", "--headless --frames 100" + clickAt(60, kPlay) + clickAt(90, kClear), 0, true},
        {"on the credits", "--headless --frames 100" + clickAt(60, kCredits), 0, false},
        {"on the badges screen", "--headless --frames 100" + clickAt(60, kBadges), 0, false},
        {"in the play screen's fade-in", win1 + " --limit 3", 1, false},
        {"with a level in play", win1 + " --limit 40", 1, false},
        {"on the badges screen left from a level", win1 + " --limit 10 --frames 20" + clickAt(1, kBarBadges), 1, false},
        {"at a won level's verdict", win1, 0, false},
        {"on the win panel", win1 + " --frames 100", 0, false},
        {"in the play screen's fade-out", win1 + " --frames 65" + clickAt(60, kNextLevel), 0, false},
        {"on the next level", win1 + " --frames 100" + clickAt(60, kNextLevel), 0, false},
        {"on the congratulation screen", win1 + " --frames 90" + clickAt(60, kNextLevel), 0, true},
        {"at a lost level's verdict, its panel waiting for its delay", lose, 1, false},
        {"on the loss panel", lose + " --frames 60", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ScratchFolder store("rats-quit");
        if (c.playedStore) preparePlayedStore(store.path());
        std::string arguments = c.arguments;
        if (c.playedStore && arguments.find("--replay") != std::string::npos) arguments += " --store '" + store.path() + "'";
        ProgramRun r = ProgramRun::game(arguments, "ASAN_OPTIONS=detect_leaks=1 RATS_STORE_FOLDER='" + store.path() + "'");
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(sanitizerReport(r.err), "");
    }
}

// The window's way to end: a SIGTERM to the program in its window (the dummy video driver stands in
// for a display) ends its frame loop, and the program tears down and exits 0.
TEST(ProgramQuit, ASigtermEndsTheGameInItsWindowCleanly) {
    ScratchFolder store("rats-quit");
    const std::string script = std::string("-c '\"") + RATS_PROGRAM + "\" & p=$!; sleep 3; kill -TERM $p; wait $p'";
    ProgramRun r = ProgramRun::of("/bin/sh", script,
                                  "SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 RATS_STORE_FOLDER='" + store.path() + "'");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(sanitizerReport(r.err), "");
}
