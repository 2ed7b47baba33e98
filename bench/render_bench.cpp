// One fixed scene drawn both ways, frame after frame, at 690x460: a plain full cairo redraw, and
// the real renderer into a software SDL renderer (no GPU), compositing its cached rasters. Prints
// both per-frame times and their ratio (medians when run with --benchmark_repetitions).
//
// The scene: 300 antialiased vector shapes of several kinds (some rotated, scaled, mirrored,
// stroked, with gradients) and 20 text labels. Two workloads on it, both timed both ways:
// - still: nothing changes between frames (a menu, a level at rest);
// - play: every frame a third of the shapes move and about a tenth of them also turn, as bodies
//   do while a shot tumbles them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "MedianReporter.h"
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/CairoPainter.h"
#include "runtime/render/Renderer.h"

namespace {

constexpr int kWidth = 690, kHeight = 460;

struct Scene {
    std::shared_ptr<rt::Sprite> root = std::make_shared<rt::Sprite>();
    std::vector<std::shared_ptr<rt::DisplayObject>> moving;
    int frame = 0;
    bool play = false;

    Scene() {
        std::mt19937 rng(7);
        auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
        auto colour = [&] { return std::uint32_t(rng() & 0xFFFFFF); };
        for (int i = 0; i < 300; ++i) {
            auto s = std::make_shared<rt::Shape>();
            rt::Graphics& g = s->graphics();
            double size = uni(16, 60);
            if (i % 3 == 0) g.lineStyle(uni(1, 3), colour());
            if (i % 5 == 0)
                g.beginLinearGradientFill({{0, colour(), 1}, {1, colour(), 0.8}}, -size / 2, 0, size / 2, 0);
            else
                g.beginFill(colour(), i % 7 == 0 ? 0.6 : 1);
            switch (i % 6) {
                case 0: g.drawRect(-size / 2, -size / 4, size, size / 2); break;
                case 1: g.drawCircle(0, 0, size / 2); break;
                case 2: g.drawRoundRect(-size / 2, -size / 3, size, size * 2 / 3, 10, 10); break;
                case 3: g.drawEllipse(-size / 2, -size / 4, size, size / 2); break;
                case 4: {  // a five-pointed star
                    for (int k = 0; k < 10; ++k) {
                        double r = k % 2 ? size / 4 : size / 2, a = k * M_PI / 5;
                        if (k == 0) g.moveTo(r * std::sin(a), -r * std::cos(a));
                        else g.lineTo(r * std::sin(a), -r * std::cos(a));
                    }
                    break;
                }
                default:  // a curved blob
                    g.moveTo(-size / 2, 0);
                    g.curveTo(0, -size, size / 2, 0);
                    g.cubicCurveTo(size / 3, size / 2, -size / 3, size / 2, -size / 2, 0);
                    break;
            }
            g.endFill();
            s->setX(uni(0, kWidth));
            s->setY(uni(0, kHeight));
            if (i % 3 == 1) s->setRotation(uni(-180, 180));
            if (i % 4 == 2) {
                s->setScaleX(uni(0.6, 1.6));
                s->setScaleY(uni(0.6, 1.6));
            }
            if (i % 10 == 9) s->setScaleX(-s->scaleX());
            root->addChild(s);
            if (i % 3 == 0) moving.push_back(s);
        }
        for (int i = 0; i < 20; ++i) {
            auto label = std::make_shared<rt::TextField>();
            label->setText("Label " + std::to_string(i + 1) + ": score " + std::to_string(1000 - i * 37));
            label->setBoxSize(160, 22);
            label->setX(20 + (i % 4) * 170);
            label->setY(20 + (i / 4) * 90);
            root->addChild(label);
        }
    }

    // What play does to the bodies each frame.
    void step() {
        ++frame;
        if (!play) return;
        for (std::size_t i = 0; i < moving.size(); ++i) {
            auto& o = *moving[i];
            double phase = frame * 0.05 + double(i);
            o.setX(o.x() + std::cos(phase) * 1.5);
            o.setY(o.y() + std::sin(phase) * 1.5);
            if (i % 3 == 0) o.setRotation(o.rotation() + 3);
        }
    }
};

void BM_NaiveCairoRedraw(benchmark::State& state) {
    Scene scene;
    scene.play = state.range(0) != 0;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    rt::CairoPainter painter;
    for (auto _ : state) {
        scene.step();
        cairo_t* cr = cairo_create(img);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        painter.paint(cr, *scene.root);
        cairo_destroy(cr);
        cairo_surface_flush(img);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(img));
    }
    cairo_surface_destroy(img);
}
BENCHMARK(BM_NaiveCairoRedraw)->ArgName("play")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CachedRenderer(benchmark::State& state) {
    Scene scene;
    scene.play = state.range(0) != 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        rt::Renderer renderer(sdl);
        renderer.render(*scene.root, {});  // the first frame fills the cache
        for (auto _ : state) {
            scene.step();
            renderer.render(*scene.root, {});
            SDL_RenderPresent(sdl);
            benchmark::DoNotOptimize(surface->pixels);
        }
        state.counters["rasters/frame"] = benchmark::Counter(double(renderer.stats().rasterisations), benchmark::Counter::kAvgIterations);
        state.counters["draws"] = double(renderer.stats().draws);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_CachedRenderer)->ArgName("play")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);
    for (const char* workload : {"play:0", "play:1"}) {
        double naive = times.medianSeconds(std::string("BM_NaiveCairoRedraw/") + workload) * 1e3;
        double cached = times.medianSeconds(std::string("BM_CachedRenderer/") + workload) * 1e3;
        if (naive <= 0 || cached <= 0) continue;
        std::printf("%s scene, per frame: naive cairo redraw %.2f ms, cached renderer %.2f ms, ratio %.1fx\n",
                    workload[5] == '0' ? "still" : "play ", naive, cached, naive / cached);
    }
    benchmark::Shutdown();
    return 0;
}
