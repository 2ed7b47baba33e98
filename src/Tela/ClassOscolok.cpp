/*
 * Wraps a ready-made clip in a round body whose radius is half the clip's width. The clip is
 * adopted as movie during construct, so it is in place when createPhysicShape measures the width.
 * From alpha 1, update clears isLive after about 50 calls.
 */
#include "src/Tela/ClassOscolok.h"

ClassOscolok::ClassOscolok(std::shared_ptr<rt::MovieClip> piece, bool collides)
    : ClassBaseBody(""), piece_(std::move(piece)), collides_(collides) {}

void ClassOscolok::construct() {
    ClassBaseBody::construct();
    if (piece_) {
        movie = piece_;
        nameMovie = piece_->className();
        addChild(movie);
    }
    arrPhysicParam = {20, 0.3, 0.2};
}

void ClassOscolok::createPhysicShape() {
    if (collides_) setFilter(2, 2);
    setShapeCircle(width() / 2);
    ClassBaseBody::createPhysicShape();
}

bool ClassOscolok::shouldCollide(ClassBaseBody* other) { return dynamic_cast<ClassOscolok*>(other) != nullptr; }

void ClassOscolok::update() {
    ClassBaseBody::update();
    setAlpha(alpha() - 0.02);
    if (alpha() <= 0) isLive = false;
}
