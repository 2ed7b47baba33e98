#pragma once
// Plays a recorded shot list on the play screen's level as a player's hand would: each shot is a
// press at its frame, the pointer moved to the aim on the next frame, and a release there, all
// queued into the runtime's input as the window's own events are. It counts the level's displayed
// frames and notes its verdict, the frame and the score at that moment. Headless, frame() steps
// the game; in a window the runtime's input script calls queueDueInput() before every frame.
#include <memory>
#include <string>
#include <vector>

#include "src/program/ShotList.h"

namespace rt {
class Event;
}
class ClassBaseLevel;
class GameSession;

class LevelReplay {
public:
    explicit LevelReplay(GameSession& session);
    ~LevelReplay();
    LevelReplay(const LevelReplay&) = delete;
    LevelReplay& operator=(const LevelReplay&) = delete;

    // Starts following the play screen's level, which must be on the stage with none of its frames
    // run yet; false when there is none.
    bool attach();
    // The shots to fire from now on (each pressed on a frame after the current one).
    void setShots(std::vector<Shot> shots);

    // Queues the pointer input due on the coming frame.
    void queueDueInput();
    // One displayed frame, with the input due on it.
    void frame();
    // Frames until a verdict or until the level's frame `limit`; the verdict or "".
    std::string run(int limit);

    // Displayed frames the level has run.
    int frameNumber() const { return frame_; }
    // "LEVEL_WIN" or "LEVEL_LOSE" once the level has given its verdict, "LEVEL_STOP" once it stopped
    // playing (it was too heavy), else "".
    const std::string& verdict() const { return verdict_; }
    int verdictFrame() const { return verdictFrame_; }
    double scoreAtVerdict() const { return scoreAtVerdict_; }
    // Every reason the level reported, in order.
    const std::vector<std::string>& events() const { return events_; }
    // Shots not yet pressed.
    std::size_t shotsLeft() const { return shots_.size() - next_; }
    bool aiming() const { return releaseAt_ >= 0; }
    std::shared_ptr<ClassBaseLevel> level() const { return level_.lock(); }

    // The line a replay prints: "LEVEL_WIN frame 412 score 931" (or "no verdict frame N score S", or
    // "LEVEL_STOP frame N: why" for a level that was refused or stopped).
    std::string summary() const;

private:
    void detach();
    void onFrame(rt::Event& e);
    void onLevelEvent(rt::Event& e);

    GameSession& session_;
    std::weak_ptr<ClassBaseLevel> level_;
    std::vector<Shot> shots_;
    std::size_t next_ = 0;
    int dragAt_ = -1, releaseAt_ = -1;
    rt::Point aim_;
    int frame_ = 0;
    std::string verdict_;
    int verdictFrame_ = 0;
    double scoreAtVerdict_ = 0;
    std::vector<std::string> events_;
};
