// One displayed frame of a busy level, headless (the physics step, the walk over every object and
// the rest of the game's frame, without drawing) beside a raw engine step of the same world, so the
// cost of the game's own work shows. Prints both times and their ratio.
//
// The scene: a floor, two shelves, 24 boards and boxes, 6 rats, and 5 cores fired at the start
// (gas canisters puffing, a stone, a sticky bomb); it is restarted every 300 frames so it stays busy.
#include <benchmark/benchmark.h>

#include "MedianReporter.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "runtime/app/Runtime.h"
#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"
#include "src/program/GameSession.h"
#include "src/program/LevelReplay.h"
#include "src/program/LevelSource.h"
#include "src/program/ScratchFolder.h"

namespace {

std::string busyLevel() {
    std::string b;
    b += R"(<body name="t_pol" width="700" height="40" x="345" y="440" friction="0.5"/>)";
    b += R"(<body name="t_pol" width="200" height="20" x="420" y="300" friction="0.5"/>)";
    b += R"(<body name="t_pol" width="160" height="20" x="600" y="220" friction="0.5"/>)";
    b += R"(<body name="arb" width="70" height="60" x="70" y="380"/>)";
    for (int i = 0; i < 12; ++i)
        b += "<body name=\"t_box_1\" width=\"60\" height=\"14\" x=\"" + std::to_string(250 + 40 * (i % 6)) + "\" y=\"" +
             std::to_string(410 - 16 * (i / 6)) + "\" density=\"1\" friction=\"0.5\" restitution=\"0.2\"/>";
    for (int i = 0; i < 12; ++i)
        b += "<body name=\"t_doska\" width=\"80\" height=\"12\" x=\"" + std::to_string(360 + 30 * (i % 4)) + "\" y=\"" +
             std::to_string(284 - 14 * (i / 4)) + "\" density=\"1\" friction=\"0.5\" restitution=\"0.2\"/>";
    for (int i = 0; i < 6; ++i)
        b += "<body name=\"ratrat\" width=\"40\" height=\"30\" x=\"" + std::to_string(330 + 55 * i) + "\" y=\"" +
             std::to_string(i < 3 ? 375 : 190) + "\" density=\"1\" friction=\"0.5\" restitution=\"0.2\"/>";
    return "<xml><jopa fon=\"1\"><bodies>" + b + "</bodies><setting><core list=\"ggsgb\"/></setting></jopa></xml>";
}

// The game, headless, on the busy level (played as the editor's working level), with its cores
// fired through the pointer; restarted with the restart key (R), as a player restarts a level.
class BusyGame {
public:
    BusyGame() : level_(LevelSource::document(busyLevel())), game_(level_.sessionOptions(store_.path())), run_(game_) {
        if (!level_.reach(game_) || !run_.attach()) {
            std::fprintf(stderr, "play_pass_bench: the busy level did not start\n");
            std::exit(1);
        }
        fire();
    }
    // One displayed frame of the game.
    void frame() { run_.frame(); }
    void restart() {
        game_.runtime().queueKeyDown(82);
        game_.step();
        game_.runtime().queueKeyUp(82);
        auto old = game_.playLevel();
        for (int i = 0; i < 200 && game_.playLevel() == old; ++i) game_.step();
        for (int i = 0; i < 200 && !game_.playLevel(); ++i) game_.step();
        if (!run_.attach()) {
            std::fprintf(stderr, "play_pass_bench: the restart did not come\n");
            std::exit(1);
        }
        fire();
    }

private:
    // Fires every core, leaving the level in the middle of its busiest stretch.
    void fire() {
        std::vector<Shot> shots;
        const rt::Point aims[] = {{180, 270}, {200, 250}, {170, 300}, {210, 240}, {190, 260}};
        for (int i = 0; i < 5; ++i) shots.push_back({2 + 8 * i, {75, 380}, aims[i], 3});
        run_.setShots(shots);
        run_.run(60);
    }

    ScratchFolder store_{"rats-bench"};
    LevelSource level_;
    GameSession game_;
    LevelReplay run_;
};

BusyGame& busyGame() {
    static BusyGame game;
    return game;
}

// Times one step over the busy stretch, restarting the level every 300 steps so it stays busy.
template <class Step>
void timeBusyStretch(benchmark::State& state, Step step) {
    BusyGame& game = busyGame();
    game.restart();
    int passes = 0;
    for (auto _ : state) {
        if (++passes % 300 == 0) {
            state.PauseTiming();
            game.restart();
            state.ResumeTiming();
        }
        step(game);
    }
}

void BM_PlayFrame(benchmark::State& state) {
    timeBusyStretch(state, [](BusyGame& game) { game.frame(); });
    state.counters["objects"] = double(ClassBaseLevel::arrGameObjects.size());
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_RawEngineStep(benchmark::State& state) {
    timeBusyStretch(state, [](BusyGame&) { ClassBasePhysicLevel::world()->Step(float(ClassBasePhysicLevel::m_timeStep), 10, 10); });
    state.counters["bodies"] = double(ClassBasePhysicLevel::world()->GetBodyCount());
}
BENCHMARK(BM_RawEngineStep)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);
    double pass = times.medianSeconds("BM_PlayFrame") * 1e6, raw = times.medianSeconds("BM_RawEngineStep") * 1e6;
    if (pass > 0 && raw > 0)
        std::printf("busy level, per frame: the game's frame (headless, no render) %.1f us, raw engine step %.1f us, ratio %.2fx\n", pass, raw,
                    pass / raw);
    benchmark::Shutdown();
    return 0;
}
