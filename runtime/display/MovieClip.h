#pragma once
// A sprite with a timeline: numbered frames from 1, frame labels, and per-frame children from its
// art symbol. Every playing clip advances one frame per frame of the runtime, whether it is on the
// display list or not; nested clips run their own timelines. A goto places the target frame's
// children at once. Frame scripts run synchronously when a frame is entered (see art/FORMAT.md):
//   - frame 1's when the clip is made, after onArtReady() (unless onArtReady already moved it); a
//     clip inside another one starts once it is in its parent, before the parent's onArtReady;
//   - on each advance, and on each goto that changes the frame, at once;
//   - the art's scripts of the frame first, then the one added with addFrameScript;
//   - when a script moves the clip to another frame, that frame's scripts run inside the call and the
//     rest of the old frame's scripts are skipped; gotos nested deeper than kMaxScriptDepth run no
//     more scripts (a developer trace says so).
// A goto on a clip while it is placing its own children (from a child's frame-1 script) is carried
// out once the placing is done.
//
// Timeline children keep their identity while their layer shows the same instance; a property the
// timeline sets is applied only on frames where the timeline's value changes, so code may move or
// hide a timeline child and the change lasts until the art itself changes that property.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"

namespace rt {

struct SymbolDef;

struct FrameLabel {
    std::string name;
    int frame;
};

class MovieClip : public Sprite {
public:
    MovieClip();
    ~MovieClip() override;

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    // Label of the latest labelled frame at or before the current one ("" when none).
    std::string currentLabel() const;
    // Label of exactly the current frame ("" when it has none).
    std::string currentFrameLabel() const;
    std::vector<FrameLabel> currentLabels() const;
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void nextFrame();
    void prevFrame();

    // A C++ frame script for frame n (1-based), run after the art's own script of that frame.
    // nullptr removes it.
    void addFrameScript(int frame, std::function<void(MovieClip&)> script);

    // Per-instance variables used by the art's frame scripts (counters and flags).
    double variable(const std::string& name) const;
    void setVariable(const std::string& name, double v);

    std::string className() const override;

    // Attaches the art symbol and builds frame 1 (called by the art library when it makes a clip).
    // Its own timeline children are started as soon as each is in place.
    void attachSymbol(std::shared_ptr<const SymbolDef> symbol);
    // Runs onArtReady(), then frame 1's scripts (unless onArtReady moved the clip elsewhere). The art
    // library calls it once the clip is in place: at once for a clip it hands out, after naming,
    // placing and adding for a clip inside another one. Only the first call does anything.
    void startArt();
    const std::shared_ptr<const SymbolDef>& symbol() const { return symbol_; }
    // Called once the symbol is attached and frame 1 is built: the C++ behaviour bound to an art
    // symbol (its base class) sets itself up here. A clip placed inside another one already has its
    // name, position and parent.
    virtual void onArtReady() {}

    // Advances every playing clip by one frame (the frame loop calls this once per frame), in the
    // order the clips were made; a clip made during the advance first moves on the next one.
    static void advanceAll();
    // Clips alive now (for tests and diagnostics).
    static std::size_t liveCount();

    static constexpr int kMaxScriptDepth = 32;

private:
    void goTo(int frame, bool play);
    void enterFrame(int frame);
    void placeChildren(int from, int to);
    void runFrameScripts(int frame);
    void advance();
    int frameOfLabel(const std::string& label) const;
    std::string where(int frame) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<const SymbolDef> symbol_;
    int currentFrame_ = 1;
    bool playing_ = true;
    std::size_t registryIndex_ = 0;
};

}  // namespace rt
