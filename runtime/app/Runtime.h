#pragma once
// The running platform: the stage, the frame loop, input, the window or the headless canvas.
//
// One frame (step) runs, in this order:
//   1. input: queued pointer, keyboard and text events are dispatched (then hover is refreshed,
//      so objects that moved under a resting pointer get their over/out);
//   2. timers that are due, then polled I/O and tasks posted to the main thread, and a stop signal
//      (SIGTERM, SIGINT) is taken: the stores are written out and the program asked to end (code 0);
//   3. timeline advance of every playing clip (frame scripts of entered frames run here);
//   4. the "enterFrame" broadcast to every object with such a listener, on stage or not;
//   5. render (in a window every frame, sent to the screen only when the picture changed; headless
//      only when asked).
//
// A frame rate below 0.01 stops frames: a step then runs only 1 and 2 (the background mode of the
// mobile layer).
//
// Headless: no window, the dummy video driver (unless the environment names another), silent sound, a
// manual clock that moves by one frame's duration at the start of each step (1/30 s while frames are
// stopped), and rendering into an offscreen image that tests can read or save as PNG.
//
// Window: a resizable window shows the stage scaled uniformly and centred, with black bars (it opens
// at the largest whole scale that fits the screen); pointer positions are mapped back to stage
// coordinates. The RENDERER setting chooses how it is drawn:
// "gpu" (an accelerated SDL renderer compositing cached textures), "gpu-frame" (the same renderer
// fed whole frames composed on the CPU), "software" (SDL's software renderer fed such frames) or
// "surface" (frames composed on the CPU, only their damage written into the window's surface).
// By default a machine with a GPU gets "gpu" and one without (no GPU device, or OpenGL on a CPU
// rasteriser such as llvmpipe) gets "surface". With the FRAME_LOG setting each step writes a
// line to that file (see FrameLog). Losing the window focus releases held keys and
// deactivates the application; closing the window asks Application::exit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class Stage;
class InputRouter;
class Renderer;
class BitmapData;

struct RuntimeOptions {
    bool headless = true;
    std::string title = "";
    // The window's size; 0 opens it at the largest whole scale of the stage that fits the display's
    // usable area (at least 1x).
    int windowWidth = 0;
    int windowHeight = 0;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();

    // For long work on the main thread inside one frame (a physics step that overlapping bodies make
    // heavy): cheap to call very often. Once the frame has run for a quarter second it lets the
    // window answer now and then (the desktop's "is it alive" pings), and a window closed or a stop
    // signal taken meanwhile ends the program at once, with the stores written out.
    static void keepAnswering();

    Stage& stage();
    std::shared_ptr<Stage> stagePtr();
    InputRouter& input();
    bool headless() const;

    // One frame, as described above.
    void step();
    void stepFrames(int n);

    // Window mode: runs frames at the stage's frame rate until the window closes or exit is asked;
    // the frames before the stage first shows anything run back to back.
    // Headless: steps until exit is asked. Returns the exit code.
    int run();

    // Input for headless runs (stage coordinates); queued and dispatched at the next step.
    void queuePointerMove(double x, double y);
    void queuePointerDown(double x, double y);
    void queuePointerUp(double x, double y);
    // The wheel over the object under the pointer (positive away from the user, about 3 a notch).
    void queueWheel(int delta);
    void queueKeyDown(std::uint32_t keyCode, std::uint32_t charCode = 0);
    void queueKeyUp(std::uint32_t keyCode);
    void queueText(const std::string& utf8);
    void queueFocusLost();
    // Press and release at a point within the next step: a click (the press also brings the over).
    void queueClick(double x, double y);

    // A scripted input source (a recorded demo): called at the start of every step, before queued
    // input is dispatched, so what it queues is delivered in that same step. While one is set, the
    // window's own pointer input is ignored, so the player's mouse cannot disturb the script; keys
    // and window events still arrive. Pass nullptr to end the script.
    void setInputScript(std::function<void()> script);

    // The window's title (headless: kept, nothing shown).
    void setTitle(const std::string& title);

    // Renders the stage now into a new 690x460 image (headless or not).
    std::shared_ptr<BitmapData> renderToBitmap();
    // renderToBitmap, saved as PNG. Returns false on failure.
    bool writePng(const std::string& path);

private:
    // A stop signal has come: the stores are written out and the program is asked to end.
    static void takeStopSignal();
    bool stepFrame();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
