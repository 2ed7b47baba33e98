// How the game's frame grows with the number of bodies in a level, for choosing the caps on a
// level document. Two kinds of level, played headless through the game's own path (as the
// editor's working level), each size in a process copy of its own:
// - stacked: boards and boxes stacked in rows on a floor, as an author might pile them;
// - on one spot: every body placed at the same point, deeply overlapping (a pasted or broken
//   document), where the engine's continuous collision is at its worst.
// Prints, per size, the first frame (four passes), the median and the worst of the next 60 frames,
// and the level's teardown when the game quits, in milliseconds. A copy that takes longer than 60 s
// is reported as such. Sizes beyond the document limit (500 bodies) show the level refused.
//
//   bench_scale_bench [max bodies, default 1600]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "src/program/FreshProcess.h"
#include "src/program/GameSession.h"
#include "src/program/LevelReplay.h"
#include "src/program/LevelSource.h"
#include "src/program/ScratchFolder.h"

namespace {

std::string body(const char* name, int x, int y, int w, int h) {
    return "<body name=\"" + std::string(name) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" density=\"1\" friction=\"0.5\" restitution=\"0.2\"/>";
}

std::string level(int bodies, bool oneSpot) {
    std::string b = R"(<body name="t_pol" width="700" height="40" x="345" y="440" friction="0.5"/>)"
                    R"(<body name="arb" width="70" height="60" x="70" y="380"/>)";
    b += "<body name=\"ratrat_run\" x=\"640\" y=\"405\" width=\"40\" height=\"30\" density=\"1\" friction=\"0.5\" restitution=\"0.2\"/>";
    for (int i = 0; i < bodies; ++i) {
        if (oneSpot) b += body(i % 2 ? "t_box_1" : "t_doska", 400, 300, 40, 14);
        else b += body(i % 2 ? "t_box_1" : "t_doska", 150 + (i % 20) * 22, 410 - (i / 20) * 15, 20, 14);
    }
    return "<xml><jopa fon=\"1\"><bodies>" + b + "</bodies><setting><core list=\"s\"/></setting></jopa></xml>";
}

double ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// In a copy: "first median worst" in ms.
std::string measure(int bodies, bool oneSpot) {
    alarm(60);
    ScratchFolder store("rats-scale");
    LevelSource source = LevelSource::document(level(bodies, oneSpot));
    GameSession game(source.sessionOptions(store.path()));
    LevelReplay run(game);
    if (!source.reach(game) || !run.attach()) return "no level";
    std::vector<double> frames;
    for (int i = 0; i < 61; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        run.frame();
        frames.push_back(ms(std::chrono::steady_clock::now() - t0));
    }
    double first = frames.front();
    frames.erase(frames.begin());
    std::sort(frames.begin(), frames.end());
    // The level's teardown: every object destroyed and out of its registries.
    auto t0 = std::chrono::steady_clock::now();
    game.quit();
    double teardown = ms(std::chrono::steady_clock::now() - t0);
    char line[96];
    std::snprintf(line, sizeof line, "%9.1f %9.1f %9.1f %9.2f", first, frames[frames.size() / 2], frames.back(), teardown);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    int most = argc > 1 ? std::atoi(argv[1]) : 1600;
    for (bool oneSpot : {false, true}) {
        std::printf("%s\n   bodies     first    median     worst  teardown (ms)\n", oneSpot ? "on one spot" : "stacked");
        for (int n = 25; n <= most; n *= 2) {
            auto answer = FreshProcess::run([&] { return measure(n, oneSpot); });
            std::printf("%9d %s\n", n, answer ? answer->c_str() : "   over 60 s");
            std::fflush(stdout);
        }
    }
    return 0;
}
