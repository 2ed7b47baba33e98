/*
 * Turns a shot list into pointer events timed by the followed level's own frame count. One
 * listener counts the frames the level finishes, another records the reasons it reports and keeps
 * the first verdict. Before each frame the input due on it is queued, then the session steps.
 * attach() comes first, since without a level no input is queued and run() ends at once.
 */
#include "src/program/LevelReplay.h"

#include <algorithm>
#include <cstdio>

#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"
#include "src/program/GameSession.h"

LevelReplay::LevelReplay(GameSession& session) : session_(session) {}

LevelReplay::~LevelReplay() { detach(); }

// Resets the count, verdict and pending input, but not the shot list or the position in it;
// replaying from the start needs setShots() again.
bool LevelReplay::attach() {
    detach();
    auto level = session_.playLevel();
    if (!level) return false;
    level_ = level;
    frame_ = 0;
    verdict_.clear();
    verdictFrame_ = 0;
    scoreAtVerdict_ = 0;
    events_.clear();
    dragAt_ = releaseAt_ = -1;
    // Added after the level's own pass, so it counts the frames the level has run.
    level->addEventListener(rt::Event::ENTER_FRAME, this, &LevelReplay::onFrame);
    level->addEventListener(ClassBaseLevel::EVENT_LEVEL, this, &LevelReplay::onLevelEvent);
    return true;
}

void LevelReplay::detach() {
    // The level is held weakly, so it may be gone already; then there are no listeners left to
    // remove.
    if (auto level = level_.lock()) {
        level->removeEventListener(rt::Event::ENTER_FRAME, this, &LevelReplay::onFrame);
        level->removeEventListener(ClassBaseLevel::EVENT_LEVEL, this, &LevelReplay::onLevelEvent);
    }
    level_.reset();
}

void LevelReplay::setShots(std::vector<Shot> shots) {
    shots_ = std::move(shots);
    next_ = 0;
}

void LevelReplay::onFrame(rt::Event&) { ++frame_; }

void LevelReplay::onLevelEvent(rt::Event&) {
    auto level = level_.lock();
    if (!level) return;
    const std::string& reason = level->nameCurEvent;
    events_.push_back(reason);
    // Only the first verdict sticks, while later reasons still go into the events.
    if (verdict_.empty() && (reason == ClassBaseLevel::LEVEL_WIN || reason == ClassBaseLevel::LEVEL_LOSE || reason == ClassBaseLevel::LEVEL_STOP)) {
        verdict_ = reason;
        // The count rises only at the end of the pass: with 411 frames counted, a win reported now
        // belongs to frame 412.
        verdictFrame_ = frame_ + 1;  // reported inside the pass of the frame being run
        scoreAtVerdict_ = level->getScores();
    }
}

void LevelReplay::queueDueInput() {
    if (level_.expired()) return;
    rt::Runtime& rt = session_.runtime();
    const int coming = frame_ + 1;
    if (dragAt_ == coming) rt.queuePointerMove(aim_.x, aim_.y);
    // Handled before the next press, so a shot due on this same frame can follow the release at
    // once.
    if (releaseAt_ == coming) {
        rt.queuePointerUp(aim_.x, aim_.y);
        releaseAt_ = -1;
    }
    // A shot whose frame has passed while another was held is pressed late, not dropped.
    if (next_ < shots_.size() && shots_[next_].frame <= coming && releaseAt_ < 0) {
        const Shot& s = shots_[next_++];
        rt.queuePointerMove(s.press.x, s.press.y);
        rt.queuePointerDown(s.press.x, s.press.y);
        aim_ = s.aim;
        // A press on frame 10 held for 3 moves to the aim on 11 and releases on 13. A hold below 1
        // counts as 1, so press and release never share a frame.
        dragAt_ = coming + 1;
        releaseAt_ = coming + std::max(1, s.holdFrames);
    }
}

void LevelReplay::frame() {
    queueDueInput();
    session_.step();
}

std::string LevelReplay::run(int limit) {
    while (!level_.expired() && verdict_.empty() && level_.lock()->stopReason.empty() && frame_ < limit &&
           !rt::Application::instance().exitRequested()) {
        int before = frame_;
        frame();
        if (frame_ == before) break;  // the level no longer runs (it left the stage)
    }
    return verdict_;
}

std::string LevelReplay::summary() const {
    char line[128];
    // A stop reason outranks a verdict already noted, though the frame shown is then the
    // verdict's.
    auto stopped = level_.lock();
    if (stopped && !stopped->stopReason.empty()) {
        std::snprintf(line, sizeof line, "LEVEL_STOP frame %d: ", verdict_.empty() ? frame_ : verdictFrame_);
        return line + stopped->stopReason;
    }
    if (verdict_.empty()) {
        auto level = level_.lock();
        std::snprintf(line, sizeof line, "no verdict frame %d score %.0f", frame_, level ? level->getScores() : 0.0);
    } else {
        std::snprintf(line, sizeof line, "%s frame %d score %.0f", verdict_.c_str(), verdictFrame_, scoreAtVerdict_);
    }
    return line;
}
