/*
 * Plays one level without a player, in a repeatable way. load() resets the shared game state and
 * builds the level, then run() repeats frame() until onLevelEvent() has stored a verdict or the
 * frame limit is reached. Each frame first lets handleShots() press, drag or release, then
 * advances the clips and broadcasts the frame event. The pointer is faked through the static
 * ClassArbalet::pointerOverride, which close() clears.
 */
#include "src/PlayLevels/rats/ScenarioRunner.h"

#include <sstream>

#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/services/XmlDocument.h"
#include "src/PlayLevels/rats/ClassArbalet.h"
#include "src/PlayLevels/rats/ClassPlayLevel.h"
#include "src/PlayLevels/rats/cores/ClassAromat.h"
#include "src/PlayLevels/rats/cores/ClassNewSmoke.h"
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/PlayLevels/rats/tela/ClassSteklo.h"
#include "src/shell/GameRandom.h"

ScenarioRunner::ScenarioRunner() = default;

ScenarioRunner::~ScenarioRunner() { close(); }

bool ScenarioRunner::load(const std::string& text, std::string* reason) {
    close();
    // Every run of a level starts from the same chance, so a recorded shot list replays exactly.
    GameRandom::seed(randomSeed);
    // The game carries a few selectors from level to level (puff drift, the side of the next death
    // fling, the rats' looks); a replay starts them as a fresh game does, so it never depends on
    // what ran before it in the same process.
    ClassNewSmoke::coursX = 0;
    ClassAromat::coursX = 1;
    ClassBaseRat::coursDie = 1;
    ClassBaseRat::numFramePart = 1;
    ClassSteklo::countSoundBreak = 0;
    auto doc = rt::XmlDocument::parse(text, reason);
    // After a failed load there is no level, so level() must not be called.
    if (!doc) return false;
    level_ = std::make_shared<ClassPlayLevel>();
    level_->givenDocument = std::move(doc);
    level_->build();
    level_->addEventListener(ClassPlayLevel::EVENT_LEVEL, this, &ScenarioRunner::onLevelEvent);
    // The level starts its pass and its keys when it reaches the stage.
    rt::Event added(rt::Event::ADDED_TO_STAGE);
    level_->dispatchEvent(added);
    frame_ = 0;
    verdict_.clear();
    // Cleared after the stage event, so the record holds only what happens from the first frame
    // on.
    events.clear();
    return true;
}

void ScenarioRunner::onLevelEvent(rt::Event&) {
    const std::string& reason = level_->nameCurEvent;
    events.push_back(reason);
    // Only the first verdict counts, and the score is copied at that moment; later events are
    // still recorded.
    if (verdict_.empty() && (reason == ClassPlayLevel::LEVEL_WIN || reason == ClassPlayLevel::LEVEL_LOSE)) {
        verdict_ = reason;
        scoreAtVerdict_ = level_->getScores();
    }
}

// A shot at frame 10 with hold 3 presses on 10, moves the pointer on 11 and releases on 13. With
// hold 1 both fall on 11, and the drag must stay first so the release sees the aim point.
void ScenarioRunner::handleShots() {
    if (dragAt_ == frame_) ClassArbalet::pointerOverride = aim_;
    if (releaseAt_ == frame_) {
        rt::MouseEvent up(rt::MouseEvent::MOUSE_UP);
        up.stageX = aim_.x;
        up.stageY = aim_.y;
        level_->dispatchEvent(up);
        releaseAt_ = -1;
    }
    // A shot that falls due while another is held waits for the release, then fires late thanks to
    // <=. The release is handled above, so the next press can share its frame.
    if (nextShot_ < shots_.size() && shots_[nextShot_].frame <= frame_ && releaseAt_ < 0) {
        const Shot& s = shots_[nextShot_++];
        ClassArbalet::pointerOverride = s.press;
        rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN);
        down.stageX = s.press.x;
        down.stageY = s.press.y;
        if (ClassPlayLevel::spriteForMouse)
            ClassPlayLevel::spriteForMouse->dispatchEvent(down);
        aim_ = s.aim;
        dragAt_ = frame_ + 1;
        releaseAt_ = frame_ + std::max(1, s.holdFrames);
    }
}

void ScenarioRunner::frame() {
    // Counted up first, so the first frame after load() is 1, the number shots are written
    // against.
    ++frame_;
    handleShots();
    rt::MovieClip::advanceAll();
    rt::EventDispatcher::broadcastEnterFrame();
}

// maxFrames counts from load(), not from this call, and a level that already has a verdict runs no
// more frames.
std::string ScenarioRunner::run(const std::vector<Shot>& shots, int maxFrames) {
    shots_ = shots;
    nextShot_ = 0;
    releaseAt_ = dragAt_ = -1;
    while (level_ && verdict_.empty() && frame_ < maxFrames) frame();
    return verdict_;
}

std::vector<ScenarioRunner::Shot> ScenarioRunner::parseShots(const std::string& text) {
    std::vector<Shot> shots;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        Shot s;
        char colon = 0, comma1 = 0, comma2 = 0, dash = 0, gt = 0;
        std::istringstream ls(line);
        // Spaces are skipped between the parts, as in "10: 100,200 -> 300,150 5". Lines that do
        // not fit, blank ones included, are dropped without a report.
        if (!(ls >> s.frame >> colon >> s.press.x >> comma1 >> s.press.y >> dash >> gt >> s.aim.x >> comma2 >> s.aim.y)) continue;
        if (colon != ':' || comma1 != ',' || comma2 != ',' || dash != '-' || gt != '>') continue;
        int hold = 0;
        // A missing, zero or negative hold keeps the default of 3.
        if (ls >> hold && hold > 0) s.holdFrames = hold;
        shots.push_back(s);
    }
    return shots;
}

// Does nothing without a level, so load() and the destructor can both call it. The listener goes
// first, so events sent during the teardown do not reach the runner.
void ScenarioRunner::close() {
    if (!level_) return;
    level_->removeEventListener(ClassPlayLevel::EVENT_LEVEL, this, &ScenarioRunner::onLevelEvent);
    level_->destroy();
    level_.reset();
    ClassArbalet::pointerOverride.reset();
}
