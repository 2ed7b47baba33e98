/*
 * Drives the game through a replay and turns the state in which it stops into a ShotOutcome. load
 * starts the session and remembers the crossbows, rats and bodies as they stand at frame 0;
 * advance and play step the replay, and judge compares the scene with what load remembered. load
 * has to come first. State only builds up and is not rewound, so shots fired by advance before a
 * fork still count in the outcome of the play that follows.
 */
#include "tools/solver/LevelTrial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "src/PlayLevels/rats/ClassArbalet.h"
#include "src/PlayLevels/rats/ClassPlayLevel.h"
#include "src/PlayLevels/rats/cores/ClassAromat.h"
#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/PlayLevels/rats/cores/ClassCoreGaz.h"
#include "src/PlayLevels/rats/cores/ClassNewSmoke.h"
#include "src/PlayLevels/rats/cores/ClassSmokeZaraza.h"
#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/Tela/ClassBaseBody.h"
#include "src/Tela/ClassControlCores.h"
#include "src/shell/ClassSetDataGame.h"

namespace {

double distance(const rt::Point& a, const rt::Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Folds v into h so that both the value and its place in the sequence count. Negative values and
// overflow wrap, as unsigned arithmetic is defined to do.
std::uint64_t mix(std::uint64_t h, std::int64_t v) {
    h ^= std::uint64_t(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h * 0x100000001b3ULL;
}

}  // namespace

LevelTrial::LevelTrial(LevelSource level) : level_(std::move(level)) {}

LevelTrial::~LevelTrial() {
    // The replay was built on the session, so it goes first.
    replay_.reset();
    session_.reset();
}

bool LevelTrial::load(std::string* reason) {
    // The session exists after the first call even if that call failed, so later calls repeat the
    // stored error and do not start the game again. A loaded trial past frame 0 aborts, because
    // shot frames are counted from the start of the level.
    if (session_) {
        if (!loadError_.empty() && reason) *reason = loadError_;
        if (loadError_.empty() && frame() != 0) {
            std::fprintf(stderr, "solver: the trial stands at frame %d; it moves on only in a process copy\n", frame());
            std::abort();
        }
        return loadError_.empty();
    }
    session_ = std::make_unique<GameSession>(level_.sessionOptions(store_.path()));
    replay_ = std::make_unique<LevelReplay>(*session_);
    // Each step builds on the one before it and the chain stops at the first failure. The message
    // is then chosen in the same order: the level source, the session, the level itself.
    if (!level_.error.empty() || !level_.reach(*session_) || !replay_->attach() || !replay_->level()->stopReason.empty()) {
        loadError_ = !level_.error.empty()        ? level_.error
                     : !session_->error().empty() ? session_->error()
                     : replay_->level()           ? "the level cannot be played: " + replay_->level()->stopReason
                                                  : "the level's play screen did not come";
        if (reason) *reason = loadError_;
        return false;
    }
    coreCount_ = ClassControlCores::getInstance()->getCurCountCores();

    crossbows_.clear();
    for (const auto& arb : ClassArbalet::arrArb) {
        Crossbow c;
        c.origin = arb->getPosition();
        // The pick test at the end of the loop uses this rounded point, so it checks the very spot
        // that will be pressed.
        c.press = {std::round(c.origin.x), std::round(c.origin.y)};
        double r = arb->rotation() * M_PI / 180;
        // A negative scaleX mirrors the crossbow and turns both components round: at rotation 0 a
        // mirrored one faces (-1, 0).
        double side = arb->scaleX() < 0 ? -1 : 1;
        c.forward = {side * std::cos(r), side * std::sin(r)};
        if (auto mark = arb->movie ? arb->movie->getChildByName("mark") : nullptr)
            c.markDistance = std::hypot(mark->x() * arb->scaleX(), mark->y() * arb->scaleY());
        // Two crossbows on one spot are one choice: a press there always picks the first.
        if (ClassArbalet::getNeastArbalet(c.press) == arb) crossbows_.push_back(c);
    }

    ratStart_.clear();
    // Weak handles let judge notice a rat that has been destroyed. A rat's index in this list is
    // also its bit number in ratsMask, so the order must not change after loading.
    for (const auto& rat : ClassBaseRat::arrRats) ratStart_.push_back({rat, rat->getPosition()});
    bodyStart_.clear();
    for (const auto& body : ClassBaseBody::arrObject) {
        // Rats are measured separately and cores are the shots themselves, so neither counts as
        // moved scenery.
        if (dynamic_cast<ClassBaseRat*>(body.get()) || dynamic_cast<ClassBaseBomb*>(body.get())) continue;
        bodyStart_.push_back({body, body->getPosition(), body->isDynamic});
    }
    nearestCoreToRat_ = 1e9;
    shotsFired_ = 0;
    settled_ = false;
    settleFrame_ = 0;
    return true;
}

std::string LevelTrial::advance(const std::vector<Shot>& shots, int untilFrame) {
    // Shots due after untilFrame are not counted: presses on 10 and 50 with untilFrame 30 add one.
    // Passing the same list in two calls would count its early shots twice.
    shotsFired_ += int(std::count_if(shots.begin(), shots.end(), [&](const Shot& s) { return s.frame <= untilFrame; }));
    replay_->setShots(shots);
    return replay_->run(untilFrame);
}

// Stillness alone is not enough. A rat waiting to die, or smoke and gas in the air, can still
// change the result while no body moves, so each of them keeps the run going.
bool LevelTrial::settledNow(const Limits& limits) const {
    auto level = std::dynamic_pointer_cast<ClassPlayLevel>(replay_->level());
    if (!level || level->timeStopObject < limits.quietFrames) return false;
    if (ClassBaseRat::getIsWaitDie()) return false;
    if (!ClassNewSmoke::arrSmoke.empty() || !ClassSmokeZaraza::arrSmZar.empty() || !ClassAromat::arrAromat.empty()) return false;
    for (const auto& gas : ClassCoreGaz::arrGaz)
        if (gas->body) return false;  // a fired canister still hisses
    return true;
}

// Keeps the smallest distance seen so far. It has to run after each frame, since a core may pass
// close to a rat and end up far away.
void LevelTrial::trackCores() {
    for (const auto& rat : ClassBaseRat::arrRats) {
        if (rat->isDie) continue;
        for (const auto& core : ClassBaseBomb::arrCores)
            if (core->body)  // fired, not waiting in the queue
                nearestCoreToRat_ = std::min(nearestCoreToRat_, distance(core->getPosition(), rat->getPosition()));
        for (const auto& puff : ClassNewSmoke::arrSmoke)
            nearestCoreToRat_ = std::min(nearestCoreToRat_, distance(puff->getPosition(), rat->getPosition()));
    }
}

ShotOutcome LevelTrial::play(const std::vector<Shot>& shots, const Limits& limits) {
    LevelReplay& run = *replay_;
    run.setShots(shots);
    // The list must be in frame order, because its last entry sets the horizon. With a last press
    // on 100 and a horizon of 600 the run is cut off at frame 700; without shots the horizon
    // counts from the present frame.
    int lastPress = shots.empty() ? run.frameNumber() : shots.back().frame;
    int lastRelease = shots.empty() ? lastPress : lastPress + std::max(1, shots.back().holdFrames);
    shotsFired_ += int(shots.size());
    settled_ = false;
    while (run.verdict().empty() && run.frameNumber() < lastPress + limits.horizon) {
        int before = run.frameNumber();
        run.frame();
        if (run.frameNumber() == before) break;  // the level left the stage
        trackCores();
        // The margin after the release gives the shot time to set something moving. Before that,
        // the count of still frames may stem from the quiet time before the shot.
        if (run.frameNumber() > lastRelease + 5 && run.verdict().empty() && settledNow(limits)) {
            settled_ = true;
            break;
        }
    }
    settleFrame_ = run.frameNumber();
    return judge();
}

// Positions are rounded to steps of 6 px, so x = 100 and x = 104 both give 17 and small
// differences vanish. Static bodies are left out, and each rat adds whether it is dead, waiting to
// die or neither. The order of the registries matters to the hash.
std::uint64_t LevelTrial::sceneSignature() const {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const auto& body : ClassBaseBody::arrObject) {
        if (!body->body || !body->isDynamic) continue;
        h = mix(h, std::llround(body->x() / 6));
        h = mix(h, std::llround(body->y() / 6));
    }
    for (const auto& rat : ClassBaseRat::arrRats) h = mix(h, rat->isDie ? 1 : rat->isWaitDie ? 2 : 3);
    return h;
}

std::string LevelTrial::describe() const {
    int dead = 0, waiting = 0, smoke = 0, flying = 0;
    for (const RatStart& start : ratStart_) {
        auto rat = start.rat.lock();
        // A handle that has expired counts as dead, by the same test as in judge, so the two
        // agree.
        if (!rat || !rat->isLive || rat->isDie) {
            ++dead;
            continue;
        }
        waiting += rat->isWaitDie;
        smoke = std::max(smoke, rat->timeInSmoke);
    }
    for (const auto& core : ClassBaseBomb::arrCores) flying += core->body != nullptr;
    char line[256];
    auto level = std::dynamic_pointer_cast<ClassPlayLevel>(replay_->level());
    std::snprintf(line, sizeof line, "frame %d: rats %d dead, %d waiting to die, most smoke %d; puffs %zu; fired cores %d; still for %d frames",
                  replay_->frameNumber(), dead, waiting, smoke, ClassNewSmoke::arrSmoke.size(), flying,
                  level ? level->timeStopObject : 0);
    std::string text = line;
    // Each live rat that holds the level open, and why.
    for (const auto& rat : ClassBaseRat::arrRats) {
        if (rat->isDie || !rat->isWaitDie) continue;
        std::snprintf(line, sizeof line, "\n    waiting rat at %.0f,%.0f: cough %d, pain %d (budget %d), infected %d, bomb %d, smoke %d, clip \"%s\"",
                      rat->x(), rat->y(), rat->isKashel, rat->isAnimBol, rat->timerBol, rat->isZaraza, rat->isBombJoint, rat->timeInSmoke,
                      rat->movie ? rat->movie->currentFrameLabel().c_str() : "");
        text += line;
    }
    return text;
}

ShotOutcome LevelTrial::judge() const {
    ShotOutcome o;
    const std::string& verdict = replay_->verdict();
    o.verdict = verdict == ClassPlayLevel::LEVEL_WIN ? ShotOutcome::Win : verdict == ClassPlayLevel::LEVEL_LOSE ? ShotOutcome::Lose : ShotOutcome::None;
    o.endFrame = verdict.empty() ? replay_->frameNumber() : replay_->verdictFrame();
    o.settled = settled_;
    o.settleFrame = settleFrame_;
    o.shotsFired = shotsFired_;
    auto level = replay_->level();
    o.gameScore = verdict.empty() ? (level ? level->getScores() : 0) : replay_->scoreAtVerdict();
    o.signature = sceneSignature();

    double ratMoves = 0, pain = 0, smoke = 0;
    for (std::size_t i = 0; i < ratStart_.size(); ++i) {
        const RatStart& start = ratStart_[i];
        auto rat = start.rat.lock();
        if (!rat || !rat->isLive || rat->isDie) {
            ++o.deadRats;
            // Dead rat 3 sets bit 3 and doomed rat 3 sets bit 35. Rats from index 32 on are
            // counted but get no bit, since theirs would run into the doomed half or past the end
            // of the mask.
            if (i < 32) o.ratsMask |= std::uint64_t(1) << i;
            continue;
        }
        ++o.liveRats;
        if (rat->isWaitDie) {
            ++o.doomedRats;
            if (i < 32) o.ratsMask |= std::uint64_t(1) << (32 + i);
        }
        // Only the part below 45 counts: a value of 30 adds 15 here and 45 points to the progress.
        if (rat->timerBol < 45) pain += 45 - rat->timerBol;
        smoke += std::min(rat->timeInSmoke, 90);  // 90 updates in gas kill a rat
        // The first 10 px are ignored and the rest is capped, so a rat moved by 60 px counts 50
        // and one moved by 400 px counts 150.
        ratMoves += std::min(150.0, std::max(0.0, distance(rat->getPosition(), start.at) - 10));
    }
    double gone = 0, bodyMoves = 0;
    for (const auto& start : bodyStart_) {
        auto body = start.body.lock();
        // A body that has lost its physics body counts as gone, even if it was static at the
        // start.
        if (!body || !body->isLive || !body->body) {
            ++gone;
            continue;
        }
        if (start.dynamic) bodyMoves += std::min(150.0, distance(body->getPosition(), start.at));
    }

    // The ranking below takes at most 600 of this at half weight, so moved scenery brings no more
    // than 300 points, less than one doomed rat.
    o.moved = bodyMoves + 100 * gone;
    // A pass at 75 px is worth 75 points in the ranking, and one at 150 px or more is worth
    // nothing.
    o.nearest = nearestCoreToRat_;
    if (o.won()) {
        // A win on frame 400 scores 9999600, far above an unfinished run with a handful of dead
        // rats, and earlier wins score higher.
        o.progress = 1e7 - o.endFrame;
    } else if (o.lost()) {
        o.progress = -1e9;
    } else {
        // A dead rat outweighs everything else; then rats that will die, hurt or gassed rats, then
        // what moved (things knocked down, shelves broken) and how near the shot came to a rat.
        o.progress = 1000.0 * o.deadRats + 500.0 * o.doomedRats + 3 * pain + 5 * smoke + ratMoves + 0.5 * std::min(o.moved, 600.0) +
                     150 * std::max(0.0, 1 - nearestCoreToRat_ / 150);
    }
    return o;
}
