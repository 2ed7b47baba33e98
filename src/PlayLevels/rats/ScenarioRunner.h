#pragma once
// Plays a level headless: builds a play level from a document text, runs displayed frames (the
// timeline advance, then the frame broadcast, as the frame loop does) and fires a scripted list of
// shots through the same pointer path a player uses: a press on the field, the pointer dragged to
// the aim point, a release. It stops at the first verdict or after a frame limit.
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/Event.h"
#include "runtime/geom/Point.h"

class ClassPlayLevel;

class ScenarioRunner {
public:
    struct Shot {
        int frame = 1;         // displayed frame of the press (1 = the level's first frame)
        rt::Point press;       // press point on the field
        rt::Point aim;         // the pointer is dragged here on the frame after the press
        int holdFrames = 3;    // frames between the press and the release
    };

    // The chance every load starts from.
    static constexpr unsigned randomSeed = 1;

    ScenarioRunner();
    ~ScenarioRunner();

    // Builds the level; false (with the reason) when the text is not a level document.
    bool load(const std::string& documentText, std::string* reason = nullptr);
    // Runs frames until a verdict or until maxFrames have run in all; the verdict's reason, or "".
    std::string run(const std::vector<Shot>& shots, int maxFrames = 2000);
    // One displayed frame (shots due on it are handled first).
    void frame();

    // Parses shots written as "frame: px,py -> ax,ay [hold]" one per line ('#' starts a comment).
    static std::vector<Shot> parseShots(const std::string& text);

    ClassPlayLevel& level() { return *level_; }
    int frameNumber() const { return frame_; }
    const std::string& verdict() const { return verdict_; }
    double scoreAtVerdict() const { return scoreAtVerdict_; }
    std::vector<std::string> events;

    // Tears the level down (also done by the destructor).
    void close();

private:
    void onLevelEvent(rt::Event& e);
    void handleShots();

    std::shared_ptr<ClassPlayLevel> level_;
    std::vector<Shot> shots_;
    std::size_t nextShot_ = 0;
    int releaseAt_ = -1, dragAt_ = -1;
    rt::Point aim_;
    int frame_ = 0;
    std::string verdict_;
    double scoreAtVerdict_ = 0;
};
