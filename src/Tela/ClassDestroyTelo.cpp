/*
 * Lets a body crack, break and scatter into shards when hit hard enough. setDestroy() sets the
 * thresholds and must precede createPhysicShape(), which gathers the shard clips. Contacts
 * reported during the world step compare forseContact with those thresholds, and setBreak() merely
 * raises isReadyToGiveFragments, at once or after a pause. getFragments() then does the real work
 * outside the step: it builds the shards, throws them apart and removes the old body. A contact
 * sound runs alongside with its own pause.
 */
#include "src/Tela/ClassDestroyTelo.h"

#include <cmath>

#include "src/Tela/ClassOscolok.h"
#include "src/shell/ControlSounds.h"
#include "src/shell/GameRandom.h"


ClassDestroyTelo::ClassDestroyTelo(std::string name) : ClassBaseBody(std::move(name)) {}

void ClassDestroyTelo::setDestroy(bool breakable, double threshold, bool makesCrack, int shardFrame, bool shardCollision) {
    if (!breakable) return;
    isDestroy = true;
    setCalculateForse(true);
    criticEn = threshold;
    criticForCrackEn = threshold / 2;
    isMakesCrack = makesCrack;
    frameWithOscolok = shardFrame;
    isOskolokCollision = shardCollision;
}

void ClassDestroyTelo::createPhysicShape() {
    ClassBaseBody::createPhysicShape();
    // The empty test keeps a repeated shape build from collecting the same pieces twice.
    if (isDestroy && arrMovieFragments.empty()) collectPieces();
}

void ClassDestroyTelo::collectPieces() {
    if (!movie) return;
    // The pieces exist as children on the shard frame, so the clip must go there before they are
    // read; actionAfterInitOskolok() brings it back to frame 1.
    movie->gotoAndStop(frameWithOscolok);
    if (movie->numChildren() > 1) {
        for (const auto& child : movie->children()) {
            auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child);
            if (clip && clip->visible()) arrMovieFragments.push_back({clip, {clip->x(), clip->y()}, clip->rotation()});
        }
    }
    actionAfterInitOskolok();
}

void ClassDestroyTelo::actionAfterInitOskolok() {
    if (movie) movie->gotoAndStop(1);
    setUnvisibleKontur();
}

void ClassDestroyTelo::setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) {
    // A body already breaking ignores further hits, including their sound.
    if (isBreak) return;
    ClassBaseBody::setPostSolveContact(other, contact, impulse);
    if (sound_ && impulse && impulse->count > 0) {
        sound_->impulse = impulse->normalImpulses[0];
        playSoundContact();
    }
    if (isDestroy) setAnaliseUdar(other);
}

void ClassDestroyTelo::setAnaliseUdar(ClassBaseBody*) {
    // The break test comes first, so one hard hit skips the crack. With a threshold of 100, a hit
    // of 120 breaks at once and one of 70 cracks; after the crack anything above 50 breaks.
    if (criticEn && forseContact > *criticEn) {
        setBreak();
        return;
    }
    if (isMakesCrack && !isCrack && criticForCrackEn && forseContact > *criticForCrackEn) setCrack();
}

void ClassDestroyTelo::setCrack() {
    if (isBreak) return;
    if (movie) movie->gotoAndStop(2);
    isCrack = true;
    criticEn = criticForCrackEn;
}

void ClassDestroyTelo::setBreak(int pause) {
    if (isBreak) return;
    isBreak = true;
    if (pause <= 0) {
        // Just a flag, since this can run inside the world step, where Box2D does not allow bodies
        // to be created or destroyed.
        isReadyToGiveFragments = true;
    } else {
        pauseBreak = pause;
        addEventListener(rt::Event::ENTER_FRAME, this, &ClassDestroyTelo::onBreakFrame);
    }
}

void ClassDestroyTelo::onBreakFrame(rt::Event&) {
    // The counter is tested before it falls, so a pause of 2 is ready on the third frame.
    if (pauseBreak-- <= 0) {
        removeEventListener(rt::Event::ENTER_FRAME, this, &ClassDestroyTelo::onBreakFrame);
        isReadyToGiveFragments = true;
    }
}

void ClassDestroyTelo::setSoundsProperties(const std::string& name, double loud, double quiet, double volume, int pause) {
    ContactSound s;
    s.name = name;
    s.loud = loud;
    s.quiet = quiet;
    s.volume = volume;
    s.pause = pause;
    s.pauseLeft = pause;
    sound_ = s;
}

void ClassDestroyTelo::playSoundContact() {
    // Played from inside the step, at a volume that grows with the impulse up to the loud one; then
    // pending until the pause has run out in the updates.
    if (!sound_ || sound_->startDelay >= 0 || sound_->pending || !(sound_->impulse > sound_->quiet)) return;
    // Linear up to loud: with volume 0.8 and loud 20, an impulse of 5 plays at 0.2 and one of 40
    // at 0.8.
    double v = sound_->volume / sound_->loud * std::min(sound_->impulse, sound_->loud);
    ControlSounds::playSound(sound_->name, v);
    sound_->pending = true;
}

void ClassDestroyTelo::update() {
    ClassBaseBody::update();
    if (isCrack && !isFixCrack) {
        if (waitSreskEn < 0) {
            isFixCrack = true;
            criticEn = criticForCrackEn;
        }
        --waitSreskEn;
    }
    if (sound_) {
        if (sound_->startDelay >= 0) --sound_->startDelay;
        if (sound_->pending) {
            if (sound_->pauseLeft < 0) {
                sound_->pending = false;
                sound_->pauseLeft = sound_->pause;
            } else {
                --sound_->pauseLeft;
            }
        }
    }
}

// Spreads directions of length about 100 over a half circle that starts at 0.5 radians, with y
// negated for the screen. A count of 2 gives (-47, -87) and (87, -47). An odd count gives one
// point more than asked, so the shards do not run out.
std::vector<rt::Point> ClassDestroyTelo::outwardPoints(int count) {
    std::vector<rt::Point> points;
    int n = 2 * count;
    auto add = [&](int k) {
        double t = 2 * M_PI * k / n + 0.5;
        points.push_back({std::trunc(100 * std::cos(t)), std::trunc(-100 * std::sin(t))});
    };
    for (int k = count / 2; k < count; ++k) add(k);
    for (int k = 0; k < (count + 1) / 2; ++k) add(k);
    return points;
}

std::vector<std::shared_ptr<ClassOscolok>> ClassDestroyTelo::getFragments() {
    std::vector<std::shared_ptr<ClassOscolok>> shards;
    // The pieces are given once; a second call returns an empty list.
    if (isCrash) return shards;
    arrPointsOsk = outwardPoints(int(arrMovieFragments.size()));
    b2Vec2 velocity(0, 0);
    if (body) {
        // Centre and velocity are read now, because the body is destroyed at the end.
        centerBody = body->GetWorldCenter();
        velocity = body->GetLinearVelocity();
    }
    rt::Matrix toParent = matrix();
    for (const Piece& piece : arrMovieFragments) {
        for (const auto& child : piece.clip->children())
            if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(child)) c->stop();
        piece.clip->gotoAndStop(1);
        rt::Point at = toParent.apply(piece.position);
        // The shard itself now carries the place, so the clip's own offset and turn are cleared.
        piece.clip->setX(0);
        piece.clip->setY(0);
        piece.clip->setRotation(0);
        auto shard = ClassBaseGameObject::create<ClassOscolok>(piece.clip, isOskolokCollision);
        shard->setPosition(at.x, at.y, rotation(), scaleX(), scaleY());
        // Follows setPosition(), since the body is made where the object stands.
        shard->init();
        if (parent()) parent()->addChild(shard);
        if (shard->body) {
            shard->body->SetLinearVelocity(0.5f * velocity);
            rt::Point p = arrPointsOsk.empty() ? rt::Point{} : arrPointsOsk.front();
            if (!arrPointsOsk.empty()) arrPointsOsk.erase(arrPointsOsk.begin());
            float m = shard->body->GetMass();
            // Scaling by mass makes the speed change independent of shard size: 87 at scale 1 adds
            // 5.8.
            b2Vec2 impulse(float(p.x * scaleX() * m / 15), float(p.y * scaleY() * m / 15));
            shard->body->ApplyLinearImpulse(impulse, centerBody, true);
            // Set after the impulse, which acts at the old body's centre and would otherwise leave
            // its own spin.
            shard->body->SetAngularVelocity(GameRandom::coin() ? 10.0f : -10.0f);
        }
        shards.push_back(shard);
    }
    isCrash = true;
    isReadyToGiveFragments = false;
    isLive = !isDestroyAfterGiveOskolok;
    destroyBody();
    return shards;
}

void ClassDestroyTelo::destroy() {
    // Cancels a delayed break that is still counting.
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassDestroyTelo::onBreakFrame);
    arrMovieFragments.clear();
    arrPointsOsk.clear();
    ClassBaseBody::destroy();
}
