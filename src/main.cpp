// The game's program: the game in a window (or headless with --headless) until the window closes.
//
//   rats [--headless] [--frames N] [--click F:X,Y ...] [--shot file.png] [--fps]
//   rats --replay FILE.shots [--level N | --document FILE.xml] [--limit N] [--headless] [--shot file.png]
//        [--store FOLDER] [--frames N] [--click F:X,Y ...] [--fps]
//   rats --replay FOLDER [--limit N] [--headless] [--fps]
//
// --frames N stops after N frames (headless runs and scripted checks); --shot writes the screen of
// the last frame as PNG. --click F:X,Y moves the pointer to the stage point X,Y and clicks there on
// frame F of those N (it may be given many times), as a scripted player's hand.
//
// --replay plays a recorded shot list the way a player would: from the main menu through the level
// select to level N (by default the number in a "level_NN" file name, else 1), then each shot as a
// press, a move and a release of the pointer. With --document the level is that file instead,
// played as the editor's working level. A replay runs on a scratch store, so the player's own
// progress is never touched (--store names a folder to play on instead), and with a fixed chance,
// so it plays the same every time. Headless it prints "<verdict> frame F score S" and exits 0 on a
// win, 1 otherwise; in a window the game goes on after the last shot. Headless, --frames N runs N
// frames more after the replay has ended (at its verdict or its limit), with the clicks counted from
// there, and the exit code stays the replay's.
//
// --replay FOLDER plays every level_NN.shots of the folder in a row, in one game: the first level
// from the main menu, each later one from the level select, reached through the play screen's
// menu bar once the level has given its verdict (or --limit frames, 3000 by default, after its last
// press). In a window the levels run at
// the frame rate and the program ends after the last. It prints one line per level and exits 0
// when every level was won.
//
// --fps shows the frame rate overlay (the build switch isShowFPS).
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Profile.h"
#include "runtime/core/StopSignal.h"
#include "runtime/display/Stage.h"
#include "src/program/GameSession.h"
#include "src/program/LevelReplay.h"
#include "src/program/ShotList.h"
#include "src/shell/ClassFlags.h"

namespace {

struct Click {
    long frame = 0;
    double x = 0, y = 0;
};

struct Args {
    bool headless = false;
    bool fps = false;
    long frames = -1;
    std::vector<Click> clicks;
    std::string shot, replay, document, store;
    std::optional<int> level;
    int limit = 0;  // 0: 3000 frames after the last press
};

int usage() {
    std::fprintf(stderr,
                 "usage: rats [--headless] [--frames N] [--click F:X,Y ...] [--shot file.png] [--fps]\n"
                 "       rats --replay FILE.shots [--level N | --document FILE.xml] [--limit N] [--headless] [--shot file.png]\n"
                 "            [--store FOLDER] [--frames N] [--click F:X,Y ...] [--fps]\n"
                 "       rats --replay FOLDER [--limit N] [--headless] [--fps]\n");
    return 2;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool parseNumber(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0';
}

// "F:X,Y": a frame from 1 and a point of the stage.
bool parseClick(const char* text, Click& c) {
    char* end = nullptr;
    c.frame = std::strtol(text, &end, 10);
    if (end == text || *end != ':' || c.frame < 1) return false;
    const char* p = end + 1;
    c.x = std::strtod(p, &end);
    if (end == p || *end != ',') return false;
    p = end + 1;
    c.y = std::strtod(p, &end);
    return end != p && *end == '\0' && std::isfinite(c.x) && std::isfinite(c.y);
}

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        Click click;
        if (arg == "--headless") a.headless = true;
        else if (arg == "--fps") a.fps = true;
        else if (arg == "--frames" && v && parseNumber(v, n) && n >= 0) a.frames = n, ++i;
        else if (arg == "--shot" && v) a.shot = v, ++i;
        else if (arg == "--click" && v && parseClick(v, click)) a.clicks.push_back(click), ++i;
        else if (arg == "--replay" && v) a.replay = v, ++i;
        else if (arg == "--document" && v) a.document = v, ++i;
        else if (arg == "--store" && v && *v) a.store = v, ++i;
        else if (arg == "--level" && v && parseNumber(v, n) && n >= 1 && n <= 30) a.level = int(n), ++i;
        else if (arg == "--limit" && v && parseNumber(v, n) && n > 0 && n < 1000000) a.limit = int(n), ++i;
        else return false;
    }
    if (a.replay.empty() && (!a.document.empty() || a.level || a.limit || !a.store.empty())) return false;
    if (!a.clicks.empty() && a.frames < 0) return false;
    return a.document.empty() || !a.level;
}

// level_07.shots plays level 7.
int levelOfFile(const std::string& path) {
    std::smatch m;
    std::string name = std::filesystem::path(path).filename().string();
    if (std::regex_search(name, m, std::regex("level_(\\d+)")) && m[1].length() <= 2) return std::stoi(m[1]);
    return 1;
}

bool writeShot(GameSession& game, const std::string& path) {
    if (path.empty() || game.runtime().writePng(path)) return true;
    std::fprintf(stderr, "rats: cannot write %s\n", path.c_str());
    return false;
}

// Frames of the --frames count, with its clicks queued as the window's own pointer input is.
int runFrames(GameSession& game, const Args& a) {
    rt::Runtime& runtime = game.runtime();
    for (long f = 1; f <= a.frames && !rt::Application::instance().exitRequested(); ++f) {
        for (const Click& c : a.clicks)
            if (c.frame == f) {
                runtime.queuePointerMove(c.x, c.y);
                runtime.queueClick(c.x, c.y);
            }
        game.step();
    }
    return rt::Application::instance().exitCode();
}

int play(const Args& a) {
    GameSession::Options o;
    o.headless = a.headless;
    GameSession game(o);
    if (!game.error().empty()) {
        std::fprintf(stderr, "rats: %s\n", game.error().c_str());
        return 1;
    }
    int code = 0;
    if (a.frames >= 0) {
        code = runFrames(game, a);
    } else {
        code = game.run();
    }
    if (!writeShot(game, a.shot) && code == 0) code = 1;
    return code;
}

// Makes a scratch folder for the replay's store; "" on failure.
std::string scratchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "rats-replay-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::perror("rats: scratch store");
        return "";
    }
    return tmpl;
}

// A replay's session: on a scratch store, with the replays' fixed chance.
GameSession::Options replayOptions(const Args& a, const std::string& store) {
    GameSession::Options o;
    o.headless = a.headless;
    o.storeFolder = store;
    o.seed = ShotList::randomSeed;
    return o;
}

// Every level_NN.shots of a folder, in a row (see the top of this file).
int replayFolder(const Args& a) {
    std::vector<std::pair<int, std::vector<Shot>>> levels;
    for (int n = 1; n <= 30; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "level_%02d.shots", n);
        std::string text;
        if (!readFile((std::filesystem::path(a.replay) / name).string(), text)) continue;
        std::vector<Shot> shots = ShotList::parse(text);
        if (!shots.empty()) levels.emplace_back(n, std::move(shots));
    }
    if (levels.empty()) {
        std::fprintf(stderr, "rats: %s holds no level_NN.shots\n", a.replay.c_str());
        return 2;
    }
    const std::filesystem::path scratch = scratchFolder();
    if (scratch.empty()) return 1;
    int code = 0;
    {
        GameSession game(replayOptions(a, scratch.string()));
        LevelReplay run(game);
        // In a window each frame waits for its time, as the window's own loop does.
        double next = rt::Clock::nowMs();
        auto paced = [&] {
            if (a.headless) return;
            double interval = 1000.0 / game.runtime().stage().frameRate();
            double now = rt::Clock::nowMs();
            if (next > now) std::this_thread::sleep_for(std::chrono::microseconds(long((next - now) * 1000)));
            next = std::max(next + interval, rt::Clock::nowMs());
        };
        if (!game.error().empty() || !game.startUp()) {
            std::fprintf(stderr, "rats: cannot start: %s\n", game.error().c_str());
            code = 1;
        }
        for (auto& [n, shots] : levels) {
            if (code == 1 && !game.started()) break;
            if (rt::Application::instance().exitRequested()) break;
            bool first = n == levels.front().first;
            if (!(first ? game.openLevel(n) : game.chooseLevel(n)) || !run.attach()) {
                std::fprintf(stderr, "rats: cannot start level %d\n", n);
                code = 1;
                break;
            }
            run.setShots(shots);
            const int limit = shots.back().frame + (a.limit > 0 ? a.limit : 3000);
            while (run.verdict().empty() && run.frameNumber() < limit && !rt::Application::instance().exitRequested()) {
                paced();
                run.frame();
            }
            std::printf("level %d: %s\n", n, run.summary().c_str());
            std::fflush(stdout);
            if (run.verdict() != "LEVEL_WIN") code = 1;
            // Let the verdict's panel come up before the player leaves.
            for (int f = 0; f < 45; ++f) {
                paced();
                game.step();
            }
            if (n != levels.back().first && !game.backToLevelSelect()) {
                std::fprintf(stderr, "rats: no way back to the level select from level %d\n", n);
                code = 1;
                break;
            }
        }
        rt::Profile::mark("play done");
        game.step();
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return code;
}

int replay(const Args& a) {
    if (std::filesystem::is_directory(a.replay)) return replayFolder(a);
    std::string shotsText, documentText;
    if (!readFile(a.replay, shotsText)) {
        std::fprintf(stderr, "rats: cannot read %s\n", a.replay.c_str());
        return 2;
    }
    std::vector<Shot> shots = ShotList::parse(shotsText);
    if (shots.empty()) {
        std::fprintf(stderr, "rats: %s holds no shot\n", a.replay.c_str());
        return 2;
    }
    if (!a.document.empty() && !readFile(a.document, documentText)) {
        std::fprintf(stderr, "rats: cannot read %s\n", a.document.c_str());
        return 2;
    }
    if (!a.document.empty() && documentText.find_first_not_of(" \t\r\n") == std::string::npos) {
        std::fprintf(stderr, "rats: %s is empty\n", a.document.c_str());
        return 2;
    }

    std::filesystem::path scratch;
    if (a.store.empty()) {
        scratch = scratchFolder();
        if (scratch.empty()) return 1;
    }
    int code = 1;
    {
        GameSession::Options o = replayOptions(a, a.store.empty() ? scratch.string() : a.store);
        if (!a.document.empty()) {
            o.startLevel = 0;
            o.document = documentText;
        }
        GameSession game(o);
        LevelReplay run(game);
        const int level = a.level.value_or(levelOfFile(a.replay));
        bool ready = game.error().empty() && game.startUp() && (!a.document.empty() || game.openLevel(level)) && run.attach();
        if (!ready) {
            if (rt::StopSignal::pending()) code = 0;
            else std::fprintf(stderr, "rats: cannot start the level: %s\n", game.error().empty() ? "no play screen" : game.error().c_str());
        } else {
            run.setShots(shots);
            const int limit = a.limit > 0 ? a.limit : shots.back().frame + 3000;
            if (a.headless) {
                run.run(limit);
                std::printf("%s\n", run.summary().c_str());
                std::fflush(stdout);
                // Stopped by a signal, the program ends cleanly with 0 whatever the replay came to.
                code = run.verdict() == "LEVEL_WIN" || rt::StopSignal::pending() ? 0 : 1;
                if (a.frames > 0 && runFrames(game, a) != 0) code = rt::Application::instance().exitCode();
            } else {
                // The recorded hand plays; once its last release is in, the player has the pointer.
                rt::Runtime& runtime = game.runtime();
                runtime.setInputScript([&] {
                    run.queueDueInput();
                    if (run.shotsLeft() == 0 && !run.aiming()) runtime.setInputScript(nullptr);
                });
                code = game.run();
            }
            if (!writeShot(game, a.shot) && code == 0) code = 1;
        }
    }
    std::error_code ignored;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    // From the first moment a SIGTERM or SIGINT is an orderly stop (the runtime takes it on a frame).
    rt::StopSignal::install();
    Args a;
    if (!parse(argc, argv, a)) return usage();
    if (a.fps) ClassFlags::isShowFPS = true;
    return a.replay.empty() ? play(a) : replay(a);
}
