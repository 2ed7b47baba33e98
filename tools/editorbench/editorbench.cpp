// The level editor's canvas and palette panel on a level, to be tried by hand in a window or
// pictured headless, before the editor screen is there. The game starts on a scratch store (the
// player's own is never touched), its first screen makes way, and the editor's working level
// (storage slot 0) is the given level.
//
//   editorbench [<built-in number> | <level.xml>] [-o out.png [--frames N]]
//
// Without a level the empty template is opened. In the window: drag bodies out of the palettes,
// press, drag, copy (C, Ctrl or Alt), nudge (arrows), delete, band-select; Space (the test play)
// and E print the working level's document; -o renders N frames (default 2) headless to a PNG.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "runtime/app/Runtime.h"
#include "runtime/core/StopSignal.h"
#include "runtime/events/Event.h"
#include "runtime/services/XmlDocument.h"
#include "src/EditorLevels/ClassLevel.h"
#include "src/program/EditorBench.h"
#include "src/program/GameSession.h"
#include "src/program/LevelSource.h"
#include "src/program/ScratchFolder.h"
#include "src/shell/ClassKeys.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: editorbench [<built-in number> | <level.xml>] [-o out.png [--frames N]]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string source, out;
    int frames = 2;
    for (int a = 1; a < argc; ++a) {
        std::string arg = argv[a];
        if (arg == "-o" && a + 1 < argc) out = argv[++a];
        else if (arg == "--frames" && a + 1 < argc) frames = std::atoi(argv[++a]);
        else if (source.empty() && arg[0] != '-') source = arg;
        else return usage();
    }
    rt::StopSignal::install();

    std::optional<rt::XmlDocument> document;
    if (!source.empty()) {
        LevelSource level = LevelSource::resolve(source);
        if (!level.error.empty()) {
            std::fprintf(stderr, "editorbench: %s\n", level.error.c_str());
            return 1;
        }
        std::string why;
        document = rt::XmlDocument::parse(level.text, &why);
        if (!document) {
            std::fprintf(stderr, "editorbench: %s is no level document: %s\n", source.c_str(), why.c_str());
            return 1;
        }
    }

    ScratchFolder store("rats-editorbench");
    GameSession::Options o;
    o.headless = !out.empty();
    o.storeFolder = store.path();
    GameSession game(o);
    if (!game.startUp()) {
        std::fprintf(stderr, "editorbench: %s\n", game.error().c_str());
        return 1;
    }
    EditorBench bench(game);
    bench.open(document);

    if (!out.empty()) {
        game.steps(frames);
        if (!game.runtime().writePng(out)) {
            std::fprintf(stderr, "editorbench: cannot write %s\n", out.c_str());
            return 1;
        }
        return 0;
    }

    // Space asks for a test play and E for the document window: both print the working level, once
    // a press; the canvas goes on.
    bool printed = false;
    auto print = [&](rt::Event&) {
        if (printed) return;
        printed = true;
        bench.canvas()->isStopAll = false;
        std::printf("%s\n", bench.document().toPrettyString().c_str());
        std::fflush(stdout);
    };
    bench.canvas()->addEventListener(ClassLevel::TEST, print);
    bench.canvas()->addEventListener(ClassLevel::SHOW_CODELEVEL, print);
    bench.canvas()->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
        if (!ClassKeys::is_space() && !ClassKeys::is_E()) printed = false;
    });
    return game.run();
}
