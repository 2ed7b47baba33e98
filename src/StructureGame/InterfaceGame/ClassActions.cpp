/*
 * Runs a fade, an eased slide and a pulse, each with its own ENTER_FRAME handler, target and
 * state, so the three can run side by side. A start method stores the target and adds the handler,
 * which then steps it once a frame. The fade and the slide remove their handler before they
 * dispatch STOP_ALPHA or STOP_MOVE, so a listener may start the next one at once. The pulse has no
 * end of its own and runs until stopFlashMovie or destroy.
 */
#include "src/StructureGame/InterfaceGame/ClassActions.h"

#include <cmath>

#include "src/shell/ClassPaused.h"

void ClassActions::startAlphaFrom0Movie(const std::shared_ptr<rt::DisplayObject>& object, double stop, double step) {
    movieAlpha = object;
    numAlphaStop = stop;
    stepAlpha = step;
    alphaMovie = object ? object->alpha() : 0;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassActions::alphaStep);
}

void ClassActions::alphaStep(rt::Event&) {
    auto keep = shared_from_this();
    // The sum is not clamped, and a target that is gone does not stop it: STOP_ALPHA still comes.
    // From 0 to 1 by 0.1 takes 11 steps, since ten sums of 0.1 stay just under 1 in a double.
    alphaMovie += stepAlpha;
    if (auto target = movieAlpha.lock()) target->setAlpha(alphaMovie);
    if (alphaMovie >= numAlphaStop) {
        stopAlpha();
        dispatchEvent(rt::Event(STOP_ALPHA));
    }
}

void ClassActions::stopAlpha() { removeEventListener(rt::Event::ENTER_FRAME, this, &ClassActions::alphaStep); }

rt::Point ClassActions::findNextPointLine(const rt::Point& from, const rt::Point& to, double distance) {
    double dx = to.x - from.x, dy = to.y - from.y;
    double len = std::sqrt(dx * dx + dy * dy);
    // Equal points would divide by zero. The distance is not cut to the line's length: from (0,0)
    // to (3,4) by 10 gives (6,8).
    if (distance == 0 || len == 0) return from;
    return {from.x + dx / len * distance, from.y + dy / len * distance};
}

void ClassActions::startMoveMovie(const std::shared_ptr<rt::DisplayObject>& object, const rt::Point& end, double sp,
                                  bool, bool grow) {
    moveMovie = object;
    finishPoint = end;
    speed = sp;
    isInCreace = grow;
    if (object) halfDist = {(object->x() + end.x) / 2, (object->y() + end.y) / 2};
    cours = 1;
    acceleration = 0.03;
    jumpUP = 0.003;
    isHalfDist = false;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassActions::moveStep);
}

void ClassActions::moveStep(rt::Event&) {
    if (ClassPaused::isPaused || !moveMovie) return;
    auto keep = shared_from_this();
    rt::Point pos{moveMovie->x(), moveMovie->y()};
    rt::Point next = findNextPointLine(pos, finishPoint, speed * kSpeed);
    kSpeed += acceleration * cours;
    acceleration += jumpUP * cours;
    // Past the half-way point kSpeed falls, and without this floor the object could stall or turn
    // back. On a new object with speed 8 the first frame does not move, 0.03 is lifted to 0.04,
    // and the second frame moves 0.32.
    if (kSpeed < 0.04) kSpeed = 0.04;
    if (isInCreace) {
        moveMovie->setScaleX(moveMovie->scaleX() + 0.015 * cours);
        moveMovie->setScaleY(moveMovie->scaleY() + 0.015 * cours);
    }
    if (!isHalfDist && std::abs(pos.x - halfDist.x) < speed && std::abs(pos.y - halfDist.y) < speed) {
        isHalfDist = true;
        cours = -1;
        jumpUP = 0.001;
    }
    moveMovie->setX(next.x);
    moveMovie->setY(next.y);
    // Being within one step of the end on both axes counts as arrival; the object is not snapped
    // to finishPoint.
    double reach = speed * kSpeed;
    if (std::abs(next.x - finishPoint.x) < reach && std::abs(next.y - finishPoint.y) < reach) stopMove();
}

void ClassActions::stopMove() {
    moveMovie.reset();
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassActions::moveStep);
    dispatchEvent(rt::Event(STOP_MOVE));
}

void ClassActions::startFlashMovie(const std::shared_ptr<rt::DisplayObject>& clip) {
    flashMovie = clip;
    addEventListener(rt::Event::ENTER_FRAME, this, &ClassActions::flashStep);
}

void ClassActions::flashStep(rt::Event&) {
    if (!flashMovie) return;
    double a = flashMovie->alpha() + 0.03 * alphaCourse;
    if (a > 0.95) a = 0.95, alphaCourse = -1;
    else if (a < 0.4) a = 0.4, alphaCourse = 1;
    flashMovie->setAlpha(a);
}

void ClassActions::stopFlashMovie() {
    if (flashMovie) flashMovie->setAlpha(1);
    flashMovie.reset();
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassActions::flashStep);
}

void ClassActions::destroy() {
    stopAlpha();
    movieAlpha.reset();
    stopFlashMovie();
    // Removed directly, not through stopMove, so that teardown dispatches no STOP_MOVE.
    removeEventListener(rt::Event::ENTER_FRAME, this, &ClassActions::moveStep);
    moveMovie.reset();
}
