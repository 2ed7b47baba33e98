// The game's program: the runtime in a window (or headless with --headless), the entry object on
// the stage, frames until the window closes.
//
//   rats [--headless] [--frames N] [--shot file.png]
//
// --frames N stops after N frames (headless runs and scripted checks); --shot writes the screen of
// the last frame as PNG.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/display/Stage.h"
#include "src/ActionsBeforeGame/ClassPreloader.h"
#include "src/shell/GameData.h"
#include "src/shell/kestrune.h"

int main(int argc, char** argv) {
    bool headless = false;
    long frames = -1;
    std::string shot;
    for (int a = 1; a < argc; ++a) {
        std::string arg = argv[a];
        if (arg == "--headless") headless = true;
        else if (arg == "--frames" && a + 1 < argc) frames = std::strtol(argv[++a], nullptr, 10);
        else if (arg == "--shot" && a + 1 < argc) shot = argv[++a];
        else {
            std::fprintf(stderr, "usage: rats [--headless] [--frames N] [--shot file.png]\n");
            return 2;
        }
    }
    installGameData();
    kestrune::registerClass();

    rt::RuntimeOptions options;
    options.headless = headless;
    options.title = "Rats";
    std::unique_ptr<rt::Runtime> runtime;
    try {
        runtime = std::make_unique<rt::Runtime>(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rats: cannot open the window: %s\n", e.what());
        return 1;
    }
    runtime->stage().addChild(std::make_shared<ClassPreloader>());

    int code = 0;
    if (frames >= 0) {
        for (long f = 0; f < frames && !rt::Application::instance().exitRequested(); ++f) runtime->step();
        code = rt::Application::instance().exitCode();
    } else {
        code = runtime->run();
    }
    if (!shot.empty() && !runtime->writePng(shot)) {
        std::fprintf(stderr, "rats: cannot write %s\n", shot.c_str());
        if (code == 0) code = 1;
    }
    return code;
}
