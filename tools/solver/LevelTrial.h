#pragma once
// One level played headless for the solver, the way the game plays it: the game started on a
// scratch store, the level reached through its screens, each shot a press, a move and a release of
// the pointer; a run is judged when the scene has settled. The game runs once per process, so the
// trial stands at the level's frame 0 in the solver's own process and only ever moves on in a
// process copy (ForkPool), which then continues from exactly that state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/geom/Point.h"
#include "src/program/GameSession.h"
#include "src/program/LevelReplay.h"
#include "src/program/LevelSource.h"
#include "src/program/ScratchFolder.h"
#include "tools/solver/ShotOutcome.h"

class ClassBaseBody;
class ClassBaseRat;

class LevelTrial {
public:
    using Shot = ::Shot;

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

    explicit LevelTrial(LevelSource level);
    ~LevelTrial();

    // The first call starts the game and takes it to the level's frame 0; false with the reason
    // when it did not get there. Later calls only confirm that this process still stands there.
    bool load(std::string* reason = nullptr);
    // Runs frames, firing these shots, until the given frame or a verdict; the verdict or "".
    std::string advance(const std::vector<Shot>& shots, int untilFrame);
    // Fires the shots (all due after the current frame) and runs on until a verdict, until the scene
    // has settled after the last of them, or until the horizon.
    ShotOutcome play(const std::vector<Shot>& shots, const Limits& limits);

    int frame() const { return replay_ ? replay_->frameNumber() : 0; }
    int coreCount() const { return coreCount_; }
    int ratCount() const { return int(ratStart_.size()); }
    const std::vector<Crossbow>& crossbows() const { return crossbows_; }
    // The moving part of the scene, coarsely: equal for scenes that stand alike.
    std::uint64_t sceneSignature() const;
    LevelReplay& replay() { return *replay_; }
    // The state the search looks at, on one line (for following a run frame by frame).
    std::string describe() const;

private:
    bool settledNow(const Limits& limits) const;
    void trackCores();
    ShotOutcome judge() const;

    LevelSource level_;
    ScratchFolder store_{"rats-solver"};
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<LevelReplay> replay_;
    std::string loadError_;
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
