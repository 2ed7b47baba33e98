#pragma once
// Frame-driven animations of screen elements: an eased slide, an alpha rise to a value, a pulse.
// The running alpha is held here in a double, not read back from the object.
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/geom/Point.h"

class ClassActions : public rt::Sprite {
public:
    static constexpr const char* STOP_MOVE = "STOP_MOVE";
    static constexpr const char* STOP_ALPHA = "STOP_ALPHA";

    std::shared_ptr<rt::DisplayObject> moveMovie;
    rt::Point finishPoint, halfDist;
    double speed = 0, kSpeed = 0, acceleration = 0, jumpUP = 0;
    int cours = 1;
    bool isHalfDist = false, isInCreace = false;
    // Held weakly: a panel fades itself in through this.
    std::weak_ptr<rt::DisplayObject> movieAlpha;
    double alphaMovie = 0, numAlphaStop = 0, stepAlpha = 0;
    std::shared_ptr<rt::DisplayObject> flashMovie;
    double alphaCourse = -1;

    void startAlphaFrom0Movie(const std::shared_ptr<rt::DisplayObject>& object, double stop, double step = 0.04);
    void startMoveMovie(const std::shared_ptr<rt::DisplayObject>& object, const rt::Point& end, double speed,
                        bool unused = false, bool grow = false);
    void stopMove();
    static rt::Point findNextPointLine(const rt::Point& from, const rt::Point& to, double distance);
    void startFlashMovie(const std::shared_ptr<rt::DisplayObject>& clip);
    void stopFlashMovie();
    virtual void destroy();

protected:
    void stopAlpha();

private:
    void alphaStep(rt::Event& e);
    void moveStep(rt::Event& e);
    void flashStep(rt::Event& e);
};
