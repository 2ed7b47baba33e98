#pragma once
// One level played headless for the solver: built fresh from its document, driven shot by shot
// through the scenario harness, and judged when the scene has settled. A worker process forked
// while a trial stands at some frame continues from exactly that state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/geom/Point.h"
#include "src/PlayLevels/rats/ScenarioRunner.h"
#include "tools/solver/ShotOutcome.h"

class ClassBaseBody;
class ClassBaseRat;

class LevelTrial {
public:
    using Shot = ScenarioRunner::Shot;

    // A crossbow as the search aims it: where to press, and the geometry of its shot.
    struct Crossbow {
        rt::Point origin;       // the crossbow's position on the field
        rt::Point press;        // a press point that picks this crossbow
        rt::Point forward;      // unit vector of the way it faces (y down)
        double markDistance = 0;  // from the origin to where the core starts
    };

    struct Limits {
        int quietFrames = 20;  // frames without a moving body before the scene counts as settled
        int horizon = 600;     // frames after the last press before a run is cut off
    };

    LevelTrial(std::string documentText, double levelNumber);
    ~LevelTrial();

    // Builds the level afresh (frame 0); false with the reason when the text is no level document.
    bool load(std::string* reason = nullptr);
    // Runs frames, firing these shots, until the given frame or a verdict; the verdict or "".
    std::string advance(const std::vector<Shot>& shots, int untilFrame);
    // Fires the shots (all due after the current frame) and runs on until a verdict, until the scene
    // has settled after the last of them, or until the horizon.
    ShotOutcome play(const std::vector<Shot>& shots, const Limits& limits);

    int frame() const { return runner_.frameNumber(); }
    int coreCount() const { return coreCount_; }
    int ratCount() const { return int(ratStart_.size()); }
    const std::vector<Crossbow>& crossbows() const { return crossbows_; }
    // The moving part of the scene, coarsely: equal for scenes that stand alike.
    std::uint64_t sceneSignature() const;
    ScenarioRunner& runner() { return runner_; }
    // The state the search looks at, on one line (for following a run frame by frame).
    std::string describe() const;

private:
    bool settledNow(const Limits& limits) const;
    void trackCores();
    ShotOutcome judge() const;

    std::string text_;
    double levelNumber_;
    mutable ScenarioRunner runner_;  // its level is read by const queries
    int coreCount_ = 0;
    std::vector<Crossbow> crossbows_;
    // Rats leave the registry once they have died and left the field, so they are kept by handle.
    struct RatStart {
        std::weak_ptr<ClassBaseRat> rat;
        rt::Point at;
    };
    std::vector<RatStart> ratStart_;
    struct BodyStart {
        std::weak_ptr<ClassBaseBody> body;
        rt::Point at;
        bool dynamic = false;
    };
    std::vector<BodyStart> bodyStart_;
    double nearestCoreToRat_ = 1e9;
    int shotsFired_ = 0;
    bool settled_ = false;
    int settleFrame_ = 0;
};
