#include "runtime/app/Runtime.h"
#include "runtime/services/Store.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "runtime/app/FrameLog.h"
#include "runtime/app/KeyMap.h"
#include "runtime/core/Application.h"
#include "runtime/core/Clock.h"
#include "runtime/core/MainQueue.h"
#include "runtime/core/Profile.h"
#include "runtime/core/StopSignal.h"
#include "runtime/core/Timer.h"
#include "runtime/core/Trace.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/input/InputRouter.h"
#include "runtime/render/Renderer.h"
#include "runtime/services/Settings.h"
#include "runtime/services/SoundMixer.h"
#include "runtime/services/SoundWorker.h"

namespace rt {
namespace {

Runtime* currentRuntime = nullptr;

// Below this rate frames stop (the background mode of the mobile layer sets 1e-7); timers,
// input and posted tasks go on.
constexpr double kMinFrameRate = 0.01;
// The nominal frame of a headless step while frames are stopped.
constexpr double kStoppedStepMs = 1000.0 / 30;
constexpr std::uint32_t kBackground = 0xFFFFFF;

struct QueuedInput {
    enum class Kind { Move, Down, Up, Wheel, KeyDown, KeyUp, Text, FocusLost } kind;
    double x = 0, y = 0;
    std::uint32_t code = 0, charCode = 0;
    std::string text;

    static QueuedInput make(Kind k, double x = 0, double y = 0, std::uint32_t code = 0, std::uint32_t ch = 0) {
        QueuedInput q;
        q.kind = k;
        q.x = x;
        q.y = y;
        q.code = code;
        q.charCode = ch;
        return q;
    }
};

// Where the 690 x 460 stage sits in a w x h area: uniformly scaled and centred.
struct Letterbox {
    double scale = 1, offX = 0, offY = 0;
    static Letterbox fit(int w, int h) {
        Letterbox l;
        if (w <= 0 || h <= 0) return l;
        l.scale = std::min(double(w) / Stage::kWidth, double(h) / Stage::kHeight);
        l.offX = (w - Stage::kWidth * l.scale) / 2;
        l.offY = (h - Stage::kHeight * l.scale) / 2;
        return l;
    }
    Point toStage(double wx, double wy) const { return {(wx - offX) / scale, (wy - offY) / scale}; }
    Matrix toTarget() const { return {scale, 0, 0, scale, offX, offY}; }
};

// Whether the machine has a GPU device node at all; without one, OpenGL can only be a CPU rasteriser.
bool hasGpuDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

// Whether an SDL renderer draws on the CPU: SDL's own software renderer, or OpenGL whose driver is
// Mesa's CPU rasteriser (llvmpipe, softpipe, swrast).
bool rasterisesOnCpu(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0) return true;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    std::string gl = text ? reinterpret_cast<const char*>(text) : "";
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace

struct Runtime::Impl {
    RuntimeOptions options;
    std::shared_ptr<Stage> stage;
    std::unique_ptr<InputRouter> input;
    std::deque<QueuedInput> queue;
    std::function<void()> inputScript;
    bool videoInited = false;

    // Window mode.
    SDL_Window* window = nullptr;
    SDL_Renderer* windowRenderer = nullptr;
    std::unique_ptr<Renderer> renderer;
    bool pictureShown = false;
    std::chrono::steady_clock::time_point stepStart;
    double renderMs = 0;  // of the last frame, for the frame log
    FrameLog frameLog;
    SDL_Cursor* handCursor = nullptr;
    SDL_Cursor* arrowCursor = nullptr;
    bool pointerShown = true;
    bool handShown = false;
    bool closed = false;

    // Offscreen rendering (renderToBitmap), made on first use and kept so its cache stays warm.
    SDL_Surface* offSurface = nullptr;
    SDL_Renderer* offRenderer = nullptr;
    std::unique_ptr<Renderer> offscreen;

    bool framesRunning() const { return stage->frameRate() >= kMinFrameRate; }

    void dispatchQueued() {
        // Input queued by listeners of this batch waits for the next step.
        std::deque<QueuedInput> batch;
        batch.swap(queue);
        for (QueuedInput& q : batch) {
            switch (q.kind) {
                case QueuedInput::Kind::Move: input->pointerMove(q.x, q.y); break;
                case QueuedInput::Kind::Down: input->pointerDown(q.x, q.y); break;
                case QueuedInput::Kind::Up: input->pointerUp(q.x, q.y); break;
                case QueuedInput::Kind::Wheel: input->wheel(static_cast<int>(q.code)); break;
                case QueuedInput::Kind::KeyDown: input->keyDown(q.code, q.charCode); break;
                case QueuedInput::Kind::KeyUp: input->keyUp(q.code); break;
                case QueuedInput::Kind::Text: input->textInput(q.text); break;
                case QueuedInput::Kind::FocusLost: input->focusLost(); break;
            }
        }
    }

    Letterbox windowPointerBox() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return Letterbox::fit(w, h);
    }

    void handleSdlEvent(const SDL_Event& ev) {
        switch (ev.type) {
            case SDL_QUIT:
                Application::instance().exit();
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        input->focusLost();
                        Application::instance().notifyDeactivate();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Application::instance().notifyActivate(); break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        if (renderer) renderer->invalidate();
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        // While a press is held the pointer is captured and keeps its target.
                        if (!input->pointerIsDown()) input->pointerLeave();
                        break;
                    default: break;
                }
                break;
            case SDL_MOUSEMOTION: {
                if (inputScript) break;
                Point p = windowPointerBox().toStage(ev.motion.x, ev.motion.y);
                input->pointerMove(p.x, p.y);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (ev.button.button != SDL_BUTTON_LEFT || inputScript) break;
                Point p = windowPointerBox().toStage(ev.button.x, ev.button.y);
                if (ev.type == SDL_MOUSEBUTTONDOWN) {
                    SDL_CaptureMouse(SDL_TRUE);
                    input->pointerDown(p.x, p.y);
                } else {
                    SDL_CaptureMouse(SDL_FALSE);
                    input->pointerUp(p.x, p.y);
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (inputScript) break;
                int y = ev.wheel.y;
                if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
                if (y != 0) input->wheel(y * 3);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                std::uint32_t code = desktopKeyCode(ev.key.keysym.scancode, ev.key.keysym.sym);
                if (code == 0) break;
                if (ev.type == SDL_KEYDOWN) {
                    bool shift = (ev.key.keysym.mod & KMOD_SHIFT) != 0;
                    input->keyDown(code, keyCharCode(ev.key.keysym.sym, shift));
                } else {
                    input->keyUp(code);
                }
                break;
            }
            case SDL_TEXTINPUT: input->textInput(ev.text.text); break;
            default: break;
        }
    }

    void pollWindowEvents() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) handleSdlEvent(ev);
    }

    void updateCursor() {
        if (!window) return;
        bool visible = input->pointerVisible();
        if (visible != pointerShown) {
            pointerShown = visible;
            SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        }
        bool hand = input->wantsHandCursor();
        if (hand == handShown) return;
        handShown = hand;
        if (SDL_Cursor* c = hand ? handCursor : arrowCursor) SDL_SetCursor(c);
    }

    bool windowOutputSize(int& w, int& h) {
        if (windowRenderer) return SDL_GetRendererOutputSize(windowRenderer, &w, &h) == 0;
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return false;
        w = surface->w;
        h = surface->h;
        return true;
    }

    // Draws the stage when its picture changed; nothing at all goes to the screen otherwise.
    bool renderWindow() {
        if (!window || !renderer) return false;
        int w = 0, h = 0;
        if (!windowOutputSize(w, h)) return false;
        Letterbox box = Letterbox::fit(w, h);
        int sx = int(std::floor(box.offX)), sy = int(std::floor(box.offY));
        int sw = int(std::ceil(Stage::kWidth * box.scale)), sh = int(std::ceil(Stage::kHeight * box.scale));
        renderer->setPictureRect(sx, sy, sw, sh);
        // New looks that would keep the frame past half its time wait for the next frames
        // (a new screen's first frame); the screen holds its picture for those few frames.
        renderer->setRasterDeadline(stepStart + std::chrono::milliseconds(16));
        if (!renderer->render(*stage, box.toTarget(), kBackground)) return false;
        if (!windowRenderer) return true;  // the surface way has updated the window itself
        // Bars around the stage, over anything drawn beyond its edges.
        SDL_SetRenderDrawBlendMode(windowRenderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(windowRenderer, 0, 0, 0, 255);
        SDL_Rect bars[4] = {{0, 0, w, sy}, {0, sy + sh, w, h - sy - sh}, {0, sy, sx, sh}, {sx + sw, sy, w - sx - sw, sh}};
        for (auto& r : bars)
            if (r.w > 0 && r.h > 0) SDL_RenderFillRect(windowRenderer, &r);
        SDL_RenderPresent(windowRenderer);
        return true;
    }

    // How the window is drawn. The RENDERER setting names one of the ways; by default a GPU
    // composites cached textures, and where there is none (no GPU device, or OpenGL on a CPU
    // rasteriser) the picture is composed on the CPU with damage tracking and written straight
    // into the window's surface: measured the cheapest way there (see bench/window_bench.py).
    void openRenderer() {
        std::string path = Settings::get(Settings::RENDERER);
        if (path.empty()) path = hasGpuDevice() ? "auto-gpu" : "surface";
        if (path == "gpu" || path == "gpu-frame" || path == "auto-gpu") {
            windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
            if (windowRenderer && path == "auto-gpu" && rasterisesOnCpu(windowRenderer)) {
                SDL_DestroyRenderer(windowRenderer);
                windowRenderer = nullptr;
                path = "surface";
            } else if (path == "auto-gpu") {
                path = "gpu";
            }
        } else if (path == "software") {
            // SDL's software renderer draws into the window's surface: X11's own, not a GL one.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        } else if (path != "surface") {
            trace("RENDERER: unknown way '" + path + "', drawing into the window's surface");
            path = "surface";
        }
        if (path != "surface" && !windowRenderer) {
            trace(std::string("no ") + path + " renderer (" + SDL_GetError() + "): drawing into the window's surface");
            path = "surface";
        }
        if (path == "surface") {
            // Left to itself SDL would put the window's surface on an OpenGL texture, loading the
            // very GL driver this way avoids: X11's shared-memory images instead.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            if (!SDL_GetWindowSurface(window)) throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
            renderer = std::make_unique<Renderer>(window);
        } else {
            renderer = std::make_unique<Renderer>(windowRenderer, path == "gpu" ? RenderMode::Affine : RenderMode::Aligned);
        }
        // Rasters live in main memory on the CPU ways: a budget that holds a screen's looks at the
        // window's scale and most of the screen before.
        if (path != "gpu") renderer->setCacheBudget(40u << 20);
        // A screen's first frame rasterises dozens of looks: on the CPU ways they are painted side
        // by side on the spare cores.
        unsigned spare = std::thread::hardware_concurrency();
        renderer->setRasterThreads(std::min(spare > 1 ? spare - 1 : 0u, 7u));

        Profile::mark("renderer " + path);
    }

    // The largest whole scale of the stage whose window, frame included, fits the display's usable
    // area (the screen less its panels); at least 1.
    int fittingScale() const {
        SDL_Rect usable{0, 0, 0, 0};
        int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
        if (SDL_GetDisplayUsableBounds(std::max(0, display), &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
        int top = 0, left = 0, bottom = 0, right = 0;
        if (window) SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
        int w = usable.w - left - right, h = usable.h - top - bottom;
        return std::max(1, std::min(w / Stage::kWidth, h / Stage::kHeight));
    }

    void openWindow() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        const bool fit = options.windowWidth <= 0 || options.windowHeight <= 0;
        int w = fit ? Stage::kWidth : options.windowWidth, h = fit ? Stage::kHeight : options.windowHeight;
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fit ? SDL_WINDOW_HIDDEN : 0));
        if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
        if (fit) {
            // The frame's size is known once the window exists.
            int scale = fittingScale();
            SDL_SetWindowSize(window, Stage::kWidth * scale, Stage::kHeight * scale);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            SDL_ShowWindow(window);
        }
        openRenderer();
        handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        SDL_StartTextInput();
    }

    void closeWindow() {
        renderer.reset();  // its textures belong to the SDL renderer
        if (windowRenderer) SDL_DestroyRenderer(windowRenderer);
        if (window) SDL_DestroyWindow(window);
        if (handCursor) SDL_FreeCursor(handCursor);
        if (arrowCursor) SDL_FreeCursor(arrowCursor);
        windowRenderer = nullptr;
        window = nullptr;
        handCursor = arrowCursor = nullptr;
    }

    void closeOffscreen() {
        offscreen.reset();
        if (offRenderer) SDL_DestroyRenderer(offRenderer);
        if (offSurface) SDL_FreeSurface(offSurface);
        offRenderer = nullptr;
        offSurface = nullptr;
    }
};

Runtime::Runtime(RuntimeOptions options) : impl_(std::make_unique<Impl>()) {
    Impl& im = *impl_;
    im.options = std::move(options);
    if (im.options.headless) {
        // Headless runs never open a window or make a sound, whatever the environment asks.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Clock::setMode(Clock::Mode::Manual);
        // No audio device and no audio thread: sounds take their length by the frame clock, so a
        // headless run plays the same every time, and a process copy made by fork() is safe.
        SoundMixer::open(SoundMixer::Mode::Silent);
    } else {
        Clock::setMode(Clock::Mode::System);
        // Sound recipes render in the background while the window starts.
        SoundWorker::start();
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        im.videoInited = true;
    } else if (!im.options.headless) {
        throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    } else {
        trace(std::string("headless video unavailable: ") + SDL_GetError());
    }
    im.stage = std::make_shared<Stage>();
    im.input = std::make_unique<InputRouter>(*im.stage);
    // A SIGTERM or SIGINT ends the program orderly, headless or in a window.
    StopSignal::install();
    InputRouter::setCurrent(im.input.get());
    if (!im.options.headless) im.openWindow();
    currentRuntime = this;
}

Runtime::~Runtime() {
    Impl& im = *impl_;
    im.closeOffscreen();
    im.closeWindow();
    if (InputRouter::current() == im.input.get()) InputRouter::setCurrent(nullptr);
    im.input.reset();
    im.stage.reset();
    if (im.videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (currentRuntime == this) currentRuntime = nullptr;
}

Runtime* Runtime::current() { return currentRuntime; }

namespace {
std::uint64_t frameStartMs = 0, lastAnswerMs = 0;
}  // namespace

void Runtime::keepAnswering() {
    static unsigned calls = 0;
    if (++calls % 512 != 0) return;
    const std::uint64_t now = SDL_GetTicks64();
    if (now - frameStartMs < 250 || now - lastAnswerMs < 100) return;
    lastAnswerMs = now;
    bool closed = StopSignal::pending();
    if (currentRuntime && currentRuntime->impl_->window) {
        SDL_PumpEvents();
        SDL_Event ev;
        closed = closed || SDL_PeepEvents(&ev, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
    }
    if (!closed) return;
    // The frame cannot be finished: write out what is kept and end here.
    Store::flushAll();
    std::_Exit(0);
}

void Runtime::takeStopSignal() {
    static bool taken = false;
    if (taken || !StopSignal::pending()) return;
    taken = true;
    Store::flushAll();
    Application::instance().exit(0);
}

Stage& Runtime::stage() { return *impl_->stage; }
std::shared_ptr<Stage> Runtime::stagePtr() { return impl_->stage; }
InputRouter& Runtime::input() { return *impl_->input; }
bool Runtime::headless() const { return impl_->options.headless; }

void Runtime::step() {
    Impl& im = *impl_;
    frameStartMs = SDL_GetTicks64();
    im.frameLog.beginFrame();
    im.renderMs = 0;
    bool drawn = stepFrame();
    const RenderStats* rs = im.renderer ? &im.renderer->stats() : nullptr;
    im.frameLog.endFrame(drawn, drawn && rs ? rs->composedPixels : 0, rs ? rs->rasterisations : 0, im.renderMs, rs ? rs->cachedBytes : 0);
}

bool Runtime::stepFrame() {
    Impl& im = *impl_;
    im.stepStart = std::chrono::steady_clock::now();
    bool frames = im.framesRunning();
    if (im.options.headless) Clock::advance(frames ? 1000.0 / im.stage->frameRate() : kStoppedStepMs);

    // 1. input, then hover for objects that moved under a resting pointer
    if (im.inputScript) {
        auto script = im.inputScript;  // the script may end itself
        script();
    }
    if (im.window) im.pollWindowEvents();
    im.dispatchQueued();
    im.input->refreshHover();
    // 2. due timers, polled I/O and posted tasks
    Timer::runDue();
    MainQueue::run();
    takeStopSignal();
    if (!frames) return false;
    // 3. timelines, 4. the per-frame event
    MovieClip::advanceAll();
    EventDispatcher::broadcastEnterFrame();
    // 5. render
    if (!im.window) return false;
    im.updateCursor();
    double start = im.frameLog.active() ? FrameLog::wallMs() : 0;
    bool drawn = im.renderWindow();
    im.renderMs = im.frameLog.active() ? FrameLog::wallMs() - start : 0;
    return drawn;
}

void Runtime::stepFrames(int n) {
    for (int i = 0; i < n; ++i) step();
}

int Runtime::run() {
    Impl& im = *impl_;
    Application& app = Application::instance();
    if (im.options.headless) {
        while (!app.exitRequested()) step();
        return app.exitCode();
    }
    double next = Clock::nowMs();
    while (!app.exitRequested()) {
        double now = Clock::nowMs();
        if (im.framesRunning()) {
            double interval = 1000.0 / im.stage->frameRate();
            if (now >= next) {
                step();
                next += interval;
                // Until the stage first shows something, no frame can be seen: the start-up's
                // frames run back to back instead of at the frame rate.
                if (!im.pictureShown) {
                    if (im.renderer && im.renderer->stats().draws > 0)
                        im.pictureShown = true;
                    else
                        next = Clock::nowMs();
                }
                // After a stall, start counting again from now rather than racing to catch up.
                if (next < now) next = now + interval;
                continue;
            }
            SDL_Delay(static_cast<Uint32>(std::clamp(next - now, 1.0, 10.0)));
        } else {
            // Frames stopped: input, timers and tasks still run; the window keeps its last picture.
            im.pollWindowEvents();
            im.dispatchQueued();
            Timer::runDue();
            MainQueue::run();
            takeStopSignal();
            im.updateCursor();
            SDL_Delay(10);
            next = Clock::nowMs();
        }
    }
    Store::flushAll();
    return app.exitCode();
}

void Runtime::queuePointerMove(double x, double y) { impl_->queue.push_back(QueuedInput::make(QueuedInput::Kind::Move, x, y)); }
void Runtime::queuePointerDown(double x, double y) { impl_->queue.push_back(QueuedInput::make(QueuedInput::Kind::Down, x, y)); }
void Runtime::queuePointerUp(double x, double y) { impl_->queue.push_back(QueuedInput::make(QueuedInput::Kind::Up, x, y)); }
void Runtime::queueWheel(int delta) {
    impl_->queue.push_back(QueuedInput::make(QueuedInput::Kind::Wheel, 0, 0, static_cast<std::uint32_t>(delta)));
}
void Runtime::queueKeyDown(std::uint32_t keyCode, std::uint32_t charCode) {
    impl_->queue.push_back(QueuedInput::make(QueuedInput::Kind::KeyDown, 0, 0, keyCode, charCode));
}
void Runtime::queueKeyUp(std::uint32_t keyCode) {
    impl_->queue.push_back(QueuedInput::make(QueuedInput::Kind::KeyUp, 0, 0, keyCode));
}
void Runtime::queueText(const std::string& utf8) {
    QueuedInput q = QueuedInput::make(QueuedInput::Kind::Text);
    q.text = utf8;
    impl_->queue.push_back(std::move(q));
}
void Runtime::setTitle(const std::string& title) {
    impl_->options.title = title;
    if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

void Runtime::setInputScript(std::function<void()> script) { impl_->inputScript = std::move(script); }
void Runtime::queueFocusLost() { impl_->queue.push_back(QueuedInput::make(QueuedInput::Kind::FocusLost)); }
void Runtime::queueClick(double x, double y) {
    queuePointerDown(x, y);
    queuePointerUp(x, y);
}

std::shared_ptr<BitmapData> Runtime::renderToBitmap() {
    Impl& im = *impl_;
    if (!im.offSurface) {
        im.offSurface = SDL_CreateRGBSurfaceWithFormat(0, Stage::kWidth, Stage::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!im.offSurface) {
            trace(std::string("renderToBitmap: no surface: ") + SDL_GetError());
            return nullptr;
        }
        im.offRenderer = SDL_CreateSoftwareRenderer(im.offSurface);
        if (!im.offRenderer) {
            trace(std::string("renderToBitmap: no renderer: ") + SDL_GetError());
            im.closeOffscreen();
            return nullptr;
        }
        im.offscreen = std::make_unique<Renderer>(im.offRenderer);
    }
    im.offscreen->render(*im.stage, Matrix{}, kBackground);
    auto bmp = std::make_shared<BitmapData>(Stage::kWidth, Stage::kHeight, true, 0);
    cairo_surface_t* cs = bmp->surface();
    // The picture is opaque (the background is cleared first), so straight and premultiplied
    // pixels are the same and the rows can be read straight into the cairo image.
    int rc = SDL_RenderReadPixels(im.offRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(cs),
                                  cairo_image_surface_get_stride(cs));
    if (rc != 0) {
        trace(std::string("renderToBitmap: reading pixels failed: ") + SDL_GetError());
        return nullptr;
    }
    bmp->changed();
    return bmp;
}

bool Runtime::writePng(const std::string& path) {
    auto bmp = renderToBitmap();
    return bmp && bmp->savePng(path);
}

}  // namespace rt
