/*
 * Keeps the wanted pointer shape and visibility in static state and passes both to the input
 * router on each change. A second mode hides the system pointer and moves one of the clips given
 * to init() along with it, once per frame. showUserCusror() enters that mode and showMouseCursor()
 * leaves it; init() has to come first, since it supplies the clips and the stage.
 */
#include "src/shell/ClassMouseCursor.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/input/InputRouter.h"

namespace {
// Hands the wish on to the window's pointer, when a stage is running.
void applyPointer(ClassMouseCursor::Shape shape, bool visible) {
    // Without a router the wish stays in the static fields and reaches the window with the next
    // change made while one exists.
    if (rt::InputRouter* router = rt::InputRouter::current()) {
        router->setPointerShape(shape == ClassMouseCursor::Shape::Button ? rt::InputRouter::PointerShape::Hand
                                                                          : rt::InputRouter::PointerShape::Auto);
        router->setPointerVisible(visible);
    }
}
}  // namespace

void ClassMouseCursor::createMouseCursorButton() {
    shape_ = Shape::Button;
    applyPointer(shape_, pointerVisible_);
}

void ClassMouseCursor::createMouseCursorAuto() {
    shape_ = Shape::Auto;
    applyPointer(shape_, pointerVisible_);
}

void ClassMouseCursor::hideMouseCursor() {
    pointerVisible_ = false;
    applyPointer(shape_, pointerVisible_);
}

void ClassMouseCursor::init(std::vector<std::shared_ptr<rt::MovieClip>> cursors, const std::shared_ptr<rt::Stage>& stage) {
    arrCursors_ = std::move(cursors);
    mainSprite_ = stage;
    for (auto& c : arrCursors_) {
        if (!c) continue;
        c->setVisible(false);
        // The clip sits right under the pointer, so it must not take the mouse events meant for
        // what lies below it.
        c->setMouseEnabled(false);
        c->setMouseChildren(false);
        if (stage) stage->addChild(c);
    }
    curMovieUserCursor_ = arrCursors_.empty() ? nullptr : arrCursors_.front();
    // A non-zero id keeps a repeated init() from adding a second frame listener.
    if (stage && !frameListener_) frameListener_ = stage->addEventListener(rt::Event::ENTER_FRAME, [](rt::Event&) {
        if (isShowingUserCursor_) followPointer();
    });
}

void ClassMouseCursor::followPointer() {
    // The stage is held weakly, so this class does not keep it alive; once it is gone the clip
    // simply stops moving.
    auto stage = mainSprite_.lock();
    if (!stage || !curMovieUserCursor_) return;
    curMovieUserCursor_->setX(stage->pointerX());
    curMovieUserCursor_->setY(stage->pointerY());
}

std::shared_ptr<rt::MovieClip> ClassMouseCursor::getMovieCursor(int n) {
    // Numbers start at 1, so n = 1 is element 0; 0 or a number past the end gives nullptr.
    if (n < 1 || n > static_cast<int>(arrCursors_.size())) return nullptr;
    return arrCursors_[n - 1];
}

void ClassMouseCursor::showUserCusror(int n) {
    for (auto& c : arrCursors_)
        if (c) c->setVisible(false);
    if (isMakeVisibleUserCursor_) hideMouseCursor();
    curMovieUserCursor_ = getMovieCursor(n);
    if (!curMovieUserCursor_) return;
    if (isMakeVisibleUserCursor_) curMovieUserCursor_->setVisible(true);
    isShowingUserCursor_ = true;
    numSelectedCursor_ = n;
    typeSelectedCursor = USER_CURSOR;
    // Places the clip at once, so it does not show at its old position until the next frame.
    followPointer();
}

void ClassMouseCursor::showMouseCursor() {
    for (auto& c : arrCursors_)
        if (c) c->setVisible(false);
    isShowingUserCursor_ = false;
    createMouseCursorAuto();
    typeSelectedCursor = MOUSE_CURSOR;
    pointerVisible_ = true;
    // Needed a second time: createMouseCursorAuto() above still sent the old visibility.
    applyPointer(shape_, pointerVisible_);
}

void ClassMouseCursor::setIsVisibleUserCursor(bool visible) {
    isMakeVisibleUserCursor_ = visible;
    if (typeSelectedCursor == USER_CURSOR && curMovieUserCursor_) curMovieUserCursor_->setVisible(visible);
}

