// Renders a level as the player first sees it (and, with shots, as it stands at the verdict) into a
// PNG, so levels can be reviewed without a window. The game itself runs headless on a scratch store:
// a built-in level is reached through the main menu and the level select, a document file is played
// as the editor's working level (level_NN.xml under number NN), and shots go in through the pointer.
//
//   levelview <level.xml | built-in number> -o out.png [--frames N] [--shots file.shots]
//   levelview --sheet <first>-<last> -o sheet.png
//
// --frames runs N of the level's frames before the picture (default 1); --shots replays a shot list
// ("frame: px,py -> ax,ay [hold]") to the verdict first, or with --frames up to frame N at most. --sheet lays the start screens of built-in
// levels first to last out as one contact sheet.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/app/Runtime.h"
#include "runtime/core/StopSignal.h"
#include "runtime/display/BitmapData.h"
#include "src/program/GameSession.h"
#include "src/program/LevelContactSheet.h"
#include "src/program/LevelReplay.h"
#include "src/program/LevelSource.h"
#include "src/program/ScratchFolder.h"
#include "src/program/ShotList.h"


namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: levelview <level.xml | number> -o out.png [--frames N] [--shots file.shots]\n"
                 "       levelview --sheet <first>-<last> -o sheet.png\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string source, out, shotsFile, sheet;
    int frames = 1;
    bool framesGiven = false;
    for (int a = 1; a < argc; ++a) {
        std::string arg = argv[a];
        if (arg == "-o" && a + 1 < argc) out = argv[++a];
        else if (arg == "--frames" && a + 1 < argc) frames = std::atoi(argv[++a]), framesGiven = true;
        else if (arg == "--shots" && a + 1 < argc) shotsFile = argv[++a];
        else if (arg == "--sheet" && a + 1 < argc) sheet = argv[++a];
        else if (source.empty()) source = arg;
        else return usage();
    }
    if ((source.empty() == sheet.empty()) || out.empty()) return usage();
    rt::StopSignal::install();

    if (!sheet.empty()) {
        int first = 0, last = -1;
        if (std::sscanf(sheet.c_str(), "%d-%d", &first, &last) != 2 || first < 1 || last < first) return usage();
        auto image = LevelContactSheet::builtIn(first, last);
        if (rt::StopSignal::pending()) return 0;
        if (!image->savePng(out)) {
            std::fprintf(stderr, "levelview: cannot write %s\n", out.c_str());
            return 1;
        }
        return 0;
    }
    LevelSource level = LevelSource::resolve(source);
    if (!level.error.empty()) {
        std::fprintf(stderr, "levelview: %s\n", level.error.c_str());
        return 1;
    }
    ScratchFolder store("rats-levelview");
    GameSession game(level.sessionOptions(store.path()));
    LevelReplay run(game);
    if (!level.reach(game) || !run.attach()) {
        if (rt::StopSignal::pending()) return 0;
        std::fprintf(stderr, "levelview: cannot start the level: %s\n", game.error().empty() ? "no play screen" : game.error().c_str());
        return 1;
    }
    if (!shotsFile.empty()) {
        auto shots = ShotList::parse(LevelSource::readText(shotsFile));
        run.setShots(shots);
        run.run(framesGiven ? frames : (shots.empty() ? 0 : shots.back().frame) + 3000);
        std::printf("%s\n", run.summary().c_str());
    } else {
        for (int i = 0; i < frames && !rt::StopSignal::pending(); ++i) run.frame();
    }
    // Stopped by a signal: nothing half-done is written.
    if (rt::StopSignal::pending()) return 0;
    if (!game.runtime().writePng(out)) {
        std::fprintf(stderr, "levelview: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
