/*
 * Gives a level object its art, placement, layer and simple effects. construct() makes the clip,
 * setOptions() fits the object to its element, and init() moves it into the layer held by
 * setParentSprite(). Two separate clocks then act on it: update() drives the alpha fade, while a
 * frame listener added by startMove() drives the mover until it arrives or is stopped. destroy()
 * ends the mover and the glow and releases the clip.
 */
#include "src/Tela/ClassBaseGameObject.h"

#include <cmath>

#include "runtime/services/XmlElement.h"
#include "src/PlayLevels/BaseLevels/PlayArt.h"
#include "src/levels/LevelValue.h"

ClassBaseGameObject::ClassBaseGameObject(std::string name) : nameMovie(std::move(name)) {}

ClassBaseGameObject::~ClassBaseGameObject() = default;

void ClassBaseGameObject::construct() {
    if (!nameMovie.empty()) {
        movie = getCopyMovie(nameMovie);
        // A name without art may leave the clip null, so later code tests movie before using it.
        if (movie) {
            movie->gotoAndStop(1);
            addChild(movie);
        }
    }
    tempScaleX = tempScaleY = 1;
}

std::shared_ptr<rt::MovieClip> ClassBaseGameObject::getCopyMovie(const std::string& name) {
    return PlayArt::copy(PlayArt::Library::Game, name);
}

// The layer is held weakly; the separate flag records that a move is still due, and init() skips
// the move if the layer has died meanwhile.
void ClassBaseGameObject::setParentSprite(const std::shared_ptr<rt::DisplayObjectContainer>& layer) {
    parentSprite_ = layer;
    hasParentSprite_ = layer != nullptr;
}

void ClassBaseGameObject::init() {
    setCacheAsBitmap(true);
    if (hasParentSprite_) {
        hasParentSprite_ = false;
        if (auto layer = parentSprite_.lock()) {
            // This shared pointer keeps the object alive between leaving its old parent and
            // joining the layer.
            auto self = sharedSelf();
            if (parent()) parent()->removeChild(this);
            layer->addChild(self);
        }
        parentSprite_.reset();
    }
}

void ClassBaseGameObject::sendGameObjects(const std::vector<std::shared_ptr<ClassBaseGameObject>>&) {}

void ClassBaseGameObject::setShad() {
    rt::DropShadowFilter f;
    f.color = 0x333333;
    f.blurX = f.blurY = 3;
    f.distance = 3;
    f.angle = 30;
    f.alpha = 0.6;
    shadow = f;
    getSpriteForLight().setFilters({f});
}

void ClassBaseGameObject::setLight(int blur, std::uint32_t colour, int strength, double alpha) {
    // A glow already shown keeps its values until clearLight() is called, and after destroy() no
    // new glow is set.
    if (isLight || !glowAlive_) return;
    myGlow_.color = colour;
    myGlow_.blurX = myGlow_.blurY = blur;
    myGlow_.alpha = alpha;
    myGlow_.strength = strength;
    getSpriteForLight().setFilters({myGlow_});
    isLight = true;
}

void ClassBaseGameObject::clearLight() {
    if (!isLight) return;
    getSpriteForLight().setFilters({});
    isLight = false;
}

void ClassBaseGameObject::setScale(double sx, double sy) {
    setScaleX(sx);
    setScaleY(sy);
}

void ClassBaseGameObject::update() {
    ClassMouseEvents::update();
    if (fadeOn_) {
        setAlpha(alpha() - fadeStep_);
        if (alpha() < 0) isLive = !fadeDies_;
    }
}

void ClassBaseGameObject::setPosition(double px, double py, double rotation, double sx, double sy) {
    setX(px);
    setY(py);
    if (rotation != 0) setRotation(rotation);
    if (sx != 0) setScaleX(sx);
    if (sy != 0) setScaleY(sy);
}

void ClassBaseGameObject::setSize(double w, double h) {
    setWidth(w);
    setHeight(h);
}

void ClassBaseGameObject::setOptions(const rt::XmlElement& e) {
    double w = LevelValue::attribute(e, "width");
    double h = LevelValue::attribute(e, "height");
    // The clip's own size at scale 1, hidden children included. An empty clip keeps scale 1.
    double cw = movie ? movie->width() : 0;
    double ch = movie ? movie->height() : 0;
    // The scale is the wanted size over the clip's size: a width of 120 over a 60 wide clip gives
    // 2.
    tempScaleX = cw > 0 ? w / cw : 1;
    tempScaleY = ch > 0 ? h / ch : 1;
    setPosition(LevelValue::attribute(e, "x"), LevelValue::attribute(e, "y"));
    if (cw > 0 && ch > 0 && std::isfinite(w) && std::isfinite(h)) {
        setSize(w, h);
    } else {
        setScaleX(tempScaleX);
        setScaleY(tempScaleY);
    }
    double r = LevelValue::attribute(e, "rotation");
    // Set directly, because setPosition() ignores a rotation of 0 and would keep an earlier angle.
    // It follows the sizing, so width and height are applied before this turn.
    setRotation(std::isfinite(r) ? r : 0);
}

void ClassBaseGameObject::startMove(const rt::Point& target, double speed, bool, bool inCreace) {
    moveTarget_ = target;
    moveSpeed_ = speed;
    isInCreace_ = inCreace;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseGameObject::move);
}

void ClassBaseGameObject::move(rt::Event&) {
    rt::Point p = getPosition();
    double dist = rt::Point::distance(p, moveTarget_);
    if (moveSpeed_ != 0 && dist != 0) {
        // Steps moveSpeed_ pixels along the line. From (0, 0) to (30, 40) at speed 10 the distance
        // is 50, so the first step is (6, 8).
        rt::Point next = p + (moveTarget_ - p) * (moveSpeed_ / dist);
        setX(next.x);
        setY(next.y);
    }
    isMove = true;
    // Arrival is tested per axis, both within one step; stopMove() then snaps to the exact target,
    // so the mover does not overshoot and swing back.
    if (std::abs(moveTarget_.x - x()) <= moveSpeed_ && std::abs(moveTarget_.y - y()) <= moveSpeed_) stopMove();
}

void ClassBaseGameObject::stopMove() {
    // Read before the removal: a stop without a running move must neither jump to the old target
    // nor send STOP_MOVE.
    bool wasMoving = hasEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseGameObject::move);
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseGameObject::move);
    if (!wasMoving) {
        isMove = false;
        return;
    }
    setX(moveTarget_.x);
    setY(moveTarget_.y);
    isMove = false;
    // Sent last, with the listener already removed, so a handler can start the next move.
    dispatchEvent(rt::Event(STOP_MOVE));
}

void ClassBaseGameObject::setLowAlpha(bool dieAtZero, double step) {
    fadeOn_ = true;
    fadeDies_ = dieAtZero;
    fadeStep_ = step;
}

void ClassBaseGameObject::destroy() {
    isMove = false;
    // Removed directly and not through stopMove(), which would jump to the target and send
    // STOP_MOVE from a dying object.
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassBaseGameObject::move);
    glowAlive_ = false;
    isLive = false;
    if (movie) {
        if (movie->parent()) movie->parent()->removeChild(movie.get());
        movie.reset();
    }
    removeChildren();
    parentSprite_.reset();
    hasParentSprite_ = false;
    ClassMouseEvents::destroy();
}
