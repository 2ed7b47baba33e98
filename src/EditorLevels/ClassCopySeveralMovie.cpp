/*
 * Draws a selection rectangle during a drag and, at the release, collects the bodies under it into
 * one group container. Being added to the stage runs start(), which hooks the stage's move and
 * release events; size() redraws, and end() marks bodies, has gather() move them and then
 * announces the result. gather() uses up the marks, so to form a group again, release it with
 * marks first and then call moveMovieInSeveralCont(). Pointer positions are stage coordinates,
 * made local by subtracting the canvas position.
 */
#include "src/EditorLevels/ClassCopySeveralMovie.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "src/EditorLevels/ClassDoLevel.h"
#include "src/shell/ClassMath.h"
#include "src/shell/kestrune.h"

ClassCopySeveralMovie::ClassCopySeveralMovie(std::shared_ptr<rt::DisplayObjectContainer> bodyLayer, const std::string& rectangleClass)
    : contTela_(bodyLayer) {
    movieForSelect_ = ClassMath::getCopyMovie(kestrune::swfMoviesGame, rectangleClass);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassCopySeveralMovie::start);
}

ClassCopySeveralMovie::~ClassCopySeveralMovie() = default;

bool ClassCopySeveralMovie::isSelected(const rt::DisplayObject& body) {
    const rt::PropertyValue& v = body.property("isSelected");
    return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

void ClassCopySeveralMovie::setSelected(rt::DisplayObject& body, bool on) { body.setProperty("isSelected", on); }

rt::Point ClassCopySeveralMovie::canvasPosition() const {
    // Only the parent's offset counts, so this holds for a canvas that is moved but not scaled or
    // turned.
    const rt::DisplayObjectContainer* canvas = parent();
    return canvas ? rt::Point{canvas->x(), canvas->y()} : rt::Point{0, 0};
}

void ClassCopySeveralMovie::start(rt::Event& e) {
    if (e.target() != this || started_) return;
    started_ = true;
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassCopySeveralMovie::start);
    rt::Stage* st = stage();
    if (!st) return;
    stage_ = st->sharedSelf();
    startXForContCopy_ = st->pointerX();
    startYForContCopy_ = st->pointerY();
    st->addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &ClassCopySeveralMovie::size);
    st->addEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassCopySeveralMovie::end);
    if (movieForSelect_) {
        rt::Point c = canvasPosition();
        movieForSelect_->setX(startXForContCopy_ - c.x);
        movieForSelect_->setY(startYForContCopy_ - c.y);
        addChild(movieForSelect_);
    }
    resize(startXForContCopy_, startYForContCopy_);
}

// min() and abs() let the drag go in any direction. Press at (200, 150), pointer at (120, 180),
// canvas at (-50, 10): x is 120 + 50 = 170, y is 150 - 10 = 140, width 80, height 30.
void ClassCopySeveralMovie::resize(double px, double py) {
    if (!movieForSelect_) return;
    rt::Point c = canvasPosition();
    movieForSelect_->setX(std::min(startXForContCopy_, px) - c.x);
    movieForSelect_->setY(std::min(startYForContCopy_, py) - c.y);
    movieForSelect_->setWidth(std::abs(px - startXForContCopy_));
    movieForSelect_->setHeight(std::abs(py - startYForContCopy_));
}

void ClassCopySeveralMovie::size(rt::MouseEvent& e) { resize(e.stageX, e.stageY); }

void ClassCopySeveralMovie::removeStageHandlers() {
    if (auto st = stage_.lock()) {
        st->removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &ClassCopySeveralMovie::size);
        st->removeEventListener(rt::MouseEvent::MOUSE_UP, this, &ClassCopySeveralMovie::end);
    }
}

void ClassCopySeveralMovie::end(rt::MouseEvent&) {
    // Unhooked first, so a band ends once; if the layer is gone, no group is made and MOUSE_UP is
    // not dispatched.
    removeStageHandlers();
    auto bodyLayer = contTela_.lock();
    if (!bodyLayer) return;
    if (movieForSelect_) {
        // The grid, in screen coordinates: columns from the exact left edge, rows from the top edge
        // cut to a whole pixel, every 5 px while inside the rectangle.
        rt::Point c = canvasPosition();
        double left = movieForSelect_->x() + c.x, top = movieForSelect_->y() + c.y;
        double right = left + movieForSelect_->width(), bottom = top + movieForSelect_->height();
        double firstRow = std::trunc(top);
        std::vector<std::shared_ptr<rt::DisplayObject>> bodies = bodyLayer->children();
        for (const auto& body : bodies) {
            bool caught = false;
            // Left 10.5 and width 12 give columns 10.5, 15.5 and 20.5; top 7.8 and height 9 give
            // rows 7 and 12. A click without a drag has zero width, so no column runs and no body
            // is caught.
            for (double x = left; x < right && !caught; x += kGrid)
                for (double y = firstRow; y < bottom && !caught; y += kGrid)
                    caught = body->hitTestPoint(x, y, true);
            if (caught) setSelected(*body, true);
        }
    }
    group_ = gather(bodyLayer);
    rt::Event done(MOUSE_UP);
    dispatchEvent(done);
}

std::shared_ptr<rt::DisplayObjectContainer> ClassCopySeveralMovie::gather(const std::shared_ptr<rt::DisplayObjectContainer>& bodyLayer) {
    auto group = std::make_shared<rt::Sprite>();
    group->setProperty("ownName", std::string(GROUP));
    // A copy, since addChild() below changes the layer's own list during the walk. Going from the
    // bottom up keeps the stacking order inside the group.
    std::vector<std::shared_ptr<rt::DisplayObject>> bodies = bodyLayer->children();
    for (const auto& body : bodies) {
        if (!isSelected(*body)) continue;
        group->addChild(body);
        setSelected(*body, false);
    }
    if (movieForSelect_) {
        movieForSelect_->setProperty("ownName", std::string(RECTANGLE));
        group->addChild(movieForSelect_);
    }
    bodyLayer->addChild(group);
    return group;
}

void ClassCopySeveralMovie::setContWithSeleralMovie(const std::shared_ptr<rt::DisplayObjectContainer>& container, bool marks) {
    if (!container) return;
    rt::DisplayObjectContainer* target = container->parent();
    if (target) {
        std::shared_ptr<rt::DisplayObject> keep = container;
        rt::Matrix toParent = container->matrix();
        std::vector<std::shared_ptr<rt::DisplayObject>> members = container->children();
        // Each addChild() puts its body on top, so A, B, C from the bottom up come out as C, B, A.
        // Only the position goes through the matrix: with the container at (30, -10), a body at
        // (100, 50) lands at (130, 40).
        for (auto it = members.rbegin(); it != members.rend(); ++it) {
            const auto& m = *it;
            if (ClassDoLevel::ownName(*m) == RECTANGLE) continue;
            rt::Point p = toParent.apply({m->x(), m->y()});
            m->setX(p.x);
            m->setY(p.y);
            if (marks) setSelected(*m, true);
            target->addChild(m);
        }
        target->removeChild(container.get());
    }
}

std::shared_ptr<rt::DisplayObjectContainer> ClassCopySeveralMovie::moveMovieInSeveralCont(
    const std::shared_ptr<rt::DisplayObjectContainer>& bodyLayer) {
    if (!bodyLayer) return nullptr;
    // The rectangle stayed behind in the released container, so its position is still relative to
    // that container and has to be mapped before it changes parent. A rectangle without a parent
    // keeps its position.
    if (movieForSelect_) {
        if (rt::DisplayObjectContainer* released = movieForSelect_->parent()) {
            rt::Point p = released->matrix().apply({movieForSelect_->x(), movieForSelect_->y()});
            movieForSelect_->setX(p.x);
            movieForSelect_->setY(p.y);
        }
        bodyLayer->addChild(movieForSelect_);
    }
    group_ = gather(bodyLayer);
    return group_;
}

void ClassCopySeveralMovie::destroy() {
    removeChildren();
    removeStageHandlers();
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &ClassCopySeveralMovie::start);
    movieForSelect_.reset();
    if (group_) {
        // Bodies still inside the group leave the layer with it; to keep them, release them first
        // with setContWithSeleralMovie().
        if (rt::DisplayObjectContainer* layer = group_->parent()) layer->removeChild(group_.get());
        group_.reset();
    }
    contTela_.reset();
    // Last, because the canvas may hold the final reference to this object.
    if (rt::DisplayObjectContainer* canvas = parent()) canvas->removeChild(this);
}
