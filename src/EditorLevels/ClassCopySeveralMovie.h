#pragma once
// The rubber band of the editor's canvas, and the bookkeeping of the group it gathers.
//
// The canvas makes one when a press hits no body and adds it as its own child at (0, 0); from then
// until the release it draws its rectangle (a clip of the game library's class named at
// construction) between the press point and the pointer. At the release it marks every body of the
// body layer whose shape covers a point of a 5 px grid inside the rectangle, moves the marked bodies
// into a new group container (`ownName` "contForAllSeveral") on top of the body layer, adds the
// rectangle last (`ownName` "contForCopyTels"; it is filled, so a press anywhere inside it is a
// press on the group), and dispatches MOUSE_UP, whose type is the empty text.
//
// While the group lives the band object releases it into the layer (with or without marks on the
// bodies), forms it again from marked bodies, takes a copied rectangle, and removes it on destroy().
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class MouseEvent;
}

class ClassCopySeveralMovie : public rt::Sprite {
public:
    static constexpr const char* MOUSE_UP = "";
    static constexpr const char* GROUP = "contForAllSeveral";
    static constexpr const char* RECTANGLE = "contForCopyTels";
    static constexpr double kGrid = 5;

    ClassCopySeveralMovie(std::shared_ptr<rt::DisplayObjectContainer> bodyLayer, const std::string& rectangleClass);
    ~ClassCopySeveralMovie() override;

    // The group container, once the band has ended.
    std::shared_ptr<rt::DisplayObjectContainer> getContWithSeleralMovie() const { return group_; }
    // The container's bodies go into its parent, keeping their place on the screen (marked when
    // `marks` is set), the topmost first; the container leaves its parent, the rectangle stays in it.
    void setContWithSeleralMovie(const std::shared_ptr<rt::DisplayObjectContainer>& container, bool marks = false);
    // A new group container from the layer's marked bodies and the rectangle, on top of the layer.
    std::shared_ptr<rt::DisplayObjectContainer> moveMovieInSeveralCont(const std::shared_ptr<rt::DisplayObjectContainer>& bodyLayer);
    void setNewMovieForSelect(std::shared_ptr<rt::DisplayObject> rectangle) { movieForSelect_ = std::move(rectangle); }
    const std::shared_ptr<rt::DisplayObject>& rectangle() const { return movieForSelect_; }
    void destroy();

    // The mark of a body that is to be grouped.
    static bool isSelected(const rt::DisplayObject& body);
    static void setSelected(rt::DisplayObject& body, bool on);

private:
    void start(rt::Event& e);
    void size(rt::MouseEvent& e);
    void end(rt::MouseEvent& e);
    void resize(double pointerX, double pointerY);
    void removeStageHandlers();
    rt::Point canvasPosition() const;
    std::shared_ptr<rt::DisplayObjectContainer> gather(const std::shared_ptr<rt::DisplayObjectContainer>& bodyLayer);

    std::weak_ptr<rt::DisplayObjectContainer> contTela_;
    std::shared_ptr<rt::DisplayObject> movieForSelect_;
    std::shared_ptr<rt::DisplayObjectContainer> group_;
    std::weak_ptr<rt::DisplayObject> stage_;
    double startXForContCopy_ = 0, startYForContCopy_ = 0;
    bool started_ = false;
};
