#include "runtime/display/MovieClip.h"

#include <algorithm>

#include "runtime/art/ArtBuilder.h"
#include "runtime/art/FrameScript.h"
#include "runtime/art/SymbolDef.h"
#include "runtime/core/Trace.h"

namespace rt {
namespace {

// Every live clip, in creation order; a destroyed clip leaves a null until the next compaction.
struct Registry {
    std::vector<MovieClip*> clips;
    std::size_t live = 0;
    bool advancing = false;
};

// Never destroyed: clips held by other static objects may outlive any static registry.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

// Timeline values that changed between two frames are applied; the others are left to code.
void applyChanged(DisplayObject& o, const InstanceProps& a, const InstanceProps& b) {
    if (a.x != b.x) o.setX(b.x);
    if (a.y != b.y) o.setY(b.y);
    if (a.rotation != b.rotation) o.setRotation(b.rotation);
    if (a.scaleX != b.scaleX) o.setScaleX(b.scaleX);
    if (a.scaleY != b.scaleY) o.setScaleY(b.scaleY);
    if (a.alpha != b.alpha) o.setAlpha(b.alpha);
    if (a.visible != b.visible) o.setVisible(b.visible);
}

}  // namespace

struct MovieClip::Impl {
    // What each layer shows now: the run's index and the object made for it.
    struct LayerState {
        int run = -1;
        std::weak_ptr<DisplayObject> object;
    };
    std::vector<LayerState> layers;
    std::map<std::string, double> variables;
    std::map<int, std::function<void(MovieClip&)>> codeScripts;
    bool placing = false;
    int pendingFrame = 0;  // a goto asked for while placing
    bool frameOneScriptsPending = false;
    bool artStarted = false;
    int scriptDepth = 0;
};

MovieClip::MovieClip() : impl_(std::make_unique<Impl>()) {
    Registry& r = registry();
    registryIndex_ = r.clips.size();
    r.clips.push_back(this);
    ++r.live;
}

MovieClip::~MovieClip() {
    Registry& r = registry();
    if (registryIndex_ < r.clips.size() && r.clips[registryIndex_] == this) r.clips[registryIndex_] = nullptr;
    --r.live;
}

std::size_t MovieClip::liveCount() { return registry().live; }

void MovieClip::advanceAll() {
    Registry& r = registry();
    if (r.advancing) return;
    r.advancing = true;
    // Clips made during this pass are appended beyond `count` and first move on the next pass.
    std::size_t count = r.clips.size();
    for (std::size_t i = 0; i < count; ++i) {
        MovieClip* clip = r.clips[i];
        // Most clips stand still (stopped, or of one frame): they are passed over without taking
        // a hold on them.
        if (!clip || !clip->playing_ || !clip->symbol_ || clip->totalFrames() <= 1) continue;
        auto keep = clip->weak_from_this().lock();
        clip->advance();
    }
    r.advancing = false;
    std::size_t out = 0;
    for (std::size_t i = 0; i < r.clips.size(); ++i) {
        MovieClip* clip = r.clips[i];
        if (!clip) continue;
        clip->registryIndex_ = out;
        r.clips[out++] = clip;
    }
    r.clips.resize(out);
}

// --- frames and labels

int MovieClip::totalFrames() const { return symbol_ ? symbol_->clip.totalFrames : 1; }

std::string MovieClip::currentLabel() const {
    if (!symbol_) return "";
    std::string label;
    for (const auto& l : symbol_->clip.labels)
        if (l.frame <= currentFrame_) label = l.name;
    return label;
}

std::string MovieClip::currentFrameLabel() const {
    if (!symbol_) return "";
    for (const auto& l : symbol_->clip.labels)
        if (l.frame == currentFrame_) return l.name;
    return "";
}

std::vector<FrameLabel> MovieClip::currentLabels() const {
    std::vector<FrameLabel> out;
    if (symbol_)
        for (const auto& l : symbol_->clip.labels) out.push_back({l.name, l.frame});
    return out;
}

int MovieClip::frameOfLabel(const std::string& label) const {
    if (symbol_)
        for (const auto& l : symbol_->clip.labels)
            if (l.name == label) return l.frame;
    return 0;
}

std::string MovieClip::where(int frame) const {
    return "symbol '" + (symbol_ ? symbol_->name : std::string("?")) + "' frame " + std::to_string(frame);
}

// --- playhead

void MovieClip::play() { playing_ = true; }
void MovieClip::stop() { playing_ = false; }
void MovieClip::gotoAndPlay(int frame) { goTo(frame, true); }
void MovieClip::gotoAndStop(int frame) { goTo(frame, false); }

void MovieClip::gotoAndPlay(const std::string& label) {
    int f = frameOfLabel(label);
    if (f == 0) {
        trace("MovieClip " + where(currentFrame_) + ": no frame is labelled '" + label + "'");
        return;
    }
    goTo(f, true);
}

void MovieClip::gotoAndStop(const std::string& label) {
    int f = frameOfLabel(label);
    if (f == 0) {
        trace("MovieClip " + where(currentFrame_) + ": no frame is labelled '" + label + "'");
        return;
    }
    goTo(f, false);
}

void MovieClip::nextFrame() { goTo(std::min(currentFrame_ + 1, totalFrames()), false); }
void MovieClip::prevFrame() { goTo(std::max(currentFrame_ - 1, 1), false); }

void MovieClip::goTo(int frame, bool play) {
    playing_ = play;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == currentFrame_) return;
    enterFrame(frame);
}

void MovieClip::advance() {
    if (!playing_ || !symbol_) return;
    int total = totalFrames();
    if (total <= 1) return;
    enterFrame(currentFrame_ >= total ? 1 : currentFrame_ + 1);
}

void MovieClip::enterFrame(int frame) {
    if (impl_->placing) {
        impl_->pendingFrame = frame;
        return;
    }
    int from = currentFrame_;
    currentFrame_ = frame;
    impl_->frameOneScriptsPending = false;
    if (symbol_) placeChildren(from, frame);
    if (int pending = impl_->pendingFrame) {
        impl_->pendingFrame = 0;
        if (pending != currentFrame_) {
            enterFrame(pending);
            return;
        }
    }
    runFrameScripts(frame);
}

void MovieClip::placeChildren(int from, int to) {
    auto keep = weak_from_this().lock();
    const ClipDef& clip = symbol_->clip;
    impl_->layers.resize(clip.layers.size());
    impl_->placing = true;
    for (std::size_t L = 0; L < clip.layers.size(); ++L) {
        const LayerDef& layer = clip.layers[L];
        const FrameSlot& now = layer.frames[static_cast<std::size_t>(to - 1)];
        Impl::LayerState& state = impl_->layers[L];
        auto obj = state.object.lock();
        bool ours = obj && obj->parent() == this;
        if (now.run >= 0 && now.run == state.run && from >= 1) {
            // The same instance goes on: only what the timeline changes is applied.
            if (ours) applyChanged(*obj, layer.frames[static_cast<std::size_t>(from - 1)].props, now.props);
            continue;
        }
        if (ours) removeChild(obj.get());
        state.run = now.run;
        state.object.reset();
        if (now.run < 0) continue;
        const InstanceRun& run = layer.runs[static_cast<std::size_t>(now.run)];
        auto child = ArtBuilder::buildContent(run.content);
        if (!child) continue;
        child->setName(run.name);
        ArtBuilder::applyProps(*child, now.props);
        // Above the timeline children of the layers below.
        int index = 0;
        for (std::size_t l = 0; l < L; ++l) {
            auto below = impl_->layers[l].object.lock();
            if (below && below->parent() == this) index = std::max(index, getChildIndex(below.get()) + 1);
        }
        addChildAt(child, index);
        state.object = child;
        ArtBuilder::start(*child);
    }
    impl_->placing = false;
}

void MovieClip::runFrameScripts(int frame) {
    auto keep = weak_from_this().lock();
    if (impl_->scriptDepth >= kMaxScriptDepth) {
        trace("MovieClip " + where(frame) + ": frame scripts go to other frames too deeply; this frame's scripts are skipped");
        return;
    }
    ++impl_->scriptDepth;
    if (symbol_) {
        for (const auto& s : symbol_->clip.scripts) {
            if (s.frame != frame) continue;
            s.script->run(*this, where(frame));
            if (currentFrame_ != frame) break;
        }
    }
    if (currentFrame_ == frame) {
        auto it = impl_->codeScripts.find(frame);
        if (it != impl_->codeScripts.end()) {
            auto fn = it->second;  // a copy: the script may replace itself
            fn(*this);
        }
    }
    --impl_->scriptDepth;
}

// --- scripts and variables

void MovieClip::addFrameScript(int frame, std::function<void(MovieClip&)> script) {
    if (script) impl_->codeScripts[frame] = std::move(script);
    else impl_->codeScripts.erase(frame);
}

double MovieClip::variable(const std::string& name) const {
    auto it = impl_->variables.find(name);
    return it == impl_->variables.end() ? 0 : it->second;
}

void MovieClip::setVariable(const std::string& name, double v) { impl_->variables[name] = v; }

std::string MovieClip::className() const { return classNameOr("MovieClip"); }

// --- art

void MovieClip::attachSymbol(std::shared_ptr<const SymbolDef> symbol) {
    if (!symbol || symbol->kind != SymbolDef::Kind::Clip) return;
    auto keep = weak_from_this().lock();
    // A clip given a new symbol drops the children its old timeline made.
    for (auto& l : impl_->layers) {
        auto obj = l.object.lock();
        if (obj && obj->parent() == this) removeChild(obj.get());
    }
    impl_->layers.clear();
    symbol_ = std::move(symbol);
    currentFrame_ = 1;
    playing_ = true;
    impl_->artStarted = false;
    placeChildren(0, 1);
    // A goto that a child asked for while frame 1 was being placed waits for startArt().
    impl_->frameOneScriptsPending = true;
}

void MovieClip::startArt() {
    if (!symbol_ || impl_->artStarted) return;
    impl_->artStarted = true;
    auto keep = weak_from_this().lock();
    onArtReady();
    if (int pending = impl_->pendingFrame) {
        impl_->pendingFrame = 0;
        if (pending != currentFrame_) enterFrame(pending);
    }
    // Unless a goto already entered another frame (and ran its scripts), frame 1's scripts run now.
    if (impl_->frameOneScriptsPending) {
        impl_->frameOneScriptsPending = false;
        runFrameScripts(1);
    }
}

}  // namespace rt
