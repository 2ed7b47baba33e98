// Renders a level document as the player first sees it (and, with shots, as it stands at the
// verdict) into a PNG, so levels can be reviewed without starting the game.
//
//   levelview <level.xml | built-in number> -o out.png [--frames N] [--shots file.shots]
//   levelview --sheet <first>-<last> -o sheet.png
//
// A number picks a document of the built-in set; --frames runs N frames before the picture
// (default 1); --shots replays a shot list ("frame: px,py -> ax,ay [hold]") to the verdict first.
// --sheet lays the start scenes of built-in levels first to last out as one contact sheet.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/app/Runtime.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "src/PlayLevels/rats/ClassPlayLevel.h"
#include "src/PlayLevels/rats/LevelContactSheet.h"
#include "src/PlayLevels/rats/LevelSource.h"
#include "src/PlayLevels/rats/ScenarioRunner.h"
#include "src/shell/ClassSetDataGame.h"
#include "src/shell/GameData.h"

// fontconfig keeps its caches for the life of the process (text reaches it through pango); a
// sanitizer build is told these are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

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
    for (int a = 1; a < argc; ++a) {
        std::string arg = argv[a];
        if (arg == "-o" && a + 1 < argc) out = argv[++a];
        else if (arg == "--frames" && a + 1 < argc) frames = std::atoi(argv[++a]);
        else if (arg == "--shots" && a + 1 < argc) shotsFile = argv[++a];
        else if (arg == "--sheet" && a + 1 < argc) sheet = argv[++a];
        else if (source.empty()) source = arg;
        else return usage();
    }
    if ((source.empty() == sheet.empty()) || out.empty()) return usage();

    installGameData();
    rt::Runtime runtime;  // headless: the level's art and text need the runtime's services
    if (!sheet.empty()) {
        int first = 0, last = -1;
        if (std::sscanf(sheet.c_str(), "%d-%d", &first, &last) != 2 || first < 1 || last < first) return usage();
        if (!LevelContactSheet::builtIn(first, last)->savePng(out)) {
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
    const std::string& text = level.text;
    // The level number picks the static hint's picture and level 13's ground outline.
    ClassSetDataGame::tekLevel = level.number;

    ScenarioRunner runner;
    std::string reason;
    if (!runner.load(text, &reason)) {
        std::fprintf(stderr, "levelview: not a level document: %s\n", reason.c_str());
        return 1;
    }
    if (!shotsFile.empty()) {
        std::string verdict = runner.run(ScenarioRunner::parseShots(LevelSource::readText(shotsFile)), 3000);
        std::printf("verdict: %s after %d frames, score %.0f\n", verdict.empty() ? "none" : verdict.c_str(),
                    runner.frameNumber(), runner.scoreAtVerdict());
    } else {
        for (int i = 0; i < frames; ++i) runner.frame();
    }
    rt::BitmapData image(rt::Stage::kWidth, rt::Stage::kHeight, false);
    image.draw(runner.level());
    if (!image.savePng(out)) {
        std::fprintf(stderr, "levelview: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
