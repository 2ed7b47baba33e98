#pragma once
// Turns raw pointer and keyboard input (in stage coordinates) into display-list events.
//
// Pointer: the target is the topmost visible, mouse-enabled object under the pointer (alpha 0 still
// hits), its nearest ancestor that takes pointer events when it is a Shape or lies under a container
// with mouseChildren off. mouseDown/mouseUp/mouseMove/click/wheel bubble from the target to the stage.
// mouseOver/mouseOut are strictly paired, and are also sent when an object appears or moves under a
// resting pointer (the frame loop calls refreshHover each frame). A press captures the pointer: the
// release is delivered even outside the stage, to the object pressed; click follows only when the
// release is on the pressed object or one of its descendants. A release outside the stage also sends
// "releaseOutside" to the stage.
//
// Targets: an interactive object (container, text, button) with mouseEnabled off lets the pointer
// through, and so does a container with both mouseEnabled and mouseChildren off. A container with
// mouseChildren off is the target for its whole subtree. Hits on non-interactive content (shapes,
// bitmaps, a container's own drawing) go to the nearest enabled interactive ancestor, else the stage.
// Objects serving as masks are never hit.
//
// A press focuses the nearest object that takes focus (a text field, a list), the target or one of
// its ancestors; a press on anything else focuses the stage.
//
// Keyboard: keyDown/keyUp go to the focused object (or the stage) and bubble to the stage. Keys held
// when the window loses focus are released (keyUp is sent for each).
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace rt {

class Stage;
class DisplayObject;

class InputRouter {
public:
    explicit InputRouter(Stage& stage);
    ~InputRouter();

    void pointerMove(double stageX, double stageY);
    void pointerDown(double stageX, double stageY);
    void pointerUp(double stageX, double stageY);
    // Positive delta scrolls away from the user; about 3 per notch.
    void wheel(int delta);
    void refreshHover();
    // The pointer left the window: the hover target gets its out events.
    void pointerLeave();

    void keyDown(std::uint32_t keyCode, std::uint32_t charCode = 0);
    void keyUp(std::uint32_t keyCode);
    // Text typed (UTF-8), delivered to the focused text field.
    void textInput(const std::string& utf8);
    void focusLost();
    bool isKeyDown(std::uint32_t keyCode) const { return held_.count(keyCode) != 0; }
    bool altDown() const { return isKeyDown(18); }
    bool ctrlDown() const { return isKeyDown(17); }
    bool shiftDown() const { return isKeyDown(16); }
    bool pointerIsDown() const { return pointerDown_; }

    // The object the pointer is over (the pointer target), if any.
    DisplayObject* hoverTarget() const;
    // What the cursor should look like now: true for the hand.
    bool wantsHandCursor() const;
    // The program's own choice of pointer shape: Auto follows the hover (hand over buttons),
    // Hand forces the hand everywhere.
    enum class PointerShape { Auto, Hand };
    void setPointerShape(PointerShape s) { pointerShape_ = s; }
    PointerShape pointerShape() const { return pointerShape_; }
    void setPointerVisible(bool v) { pointerVisible_ = v; }
    bool pointerVisible() const { return pointerVisible_; }

    // The topmost pointer target at a stage point, or nullptr (the stage itself is not returned).
    std::shared_ptr<DisplayObject> pick(double stageX, double stageY) const;

    // The router of the running stage (set by the Runtime), for drag and focus calls from objects.
    // The newest router becomes current when constructed; it stops being current when destroyed.
    static InputRouter* current();
    static void setCurrent(InputRouter* router);
    Stage& stage() const { return stage_; }
    // One drag at a time: beginDrag replaces a drag in progress. The object follows the pointer on each
    // move, its origin on the pointer (lockCenter) or keeping the grab offset, limited to the bounds
    // (in its parent's space) when given. endDrag ends the drag whichever object asks.
    void beginDrag(DisplayObject* o, bool lockCenter, double boundsX, double boundsY, double boundsW, double boundsH, bool hasBounds);
    void endDrag(DisplayObject* o);
    DisplayObject* dragTarget() const;

private:
    // Records the latest pointer position (router and stage).
    void notePointer(double stageX, double stageY);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Stage& stage_;
    std::set<std::uint32_t> held_;
    bool pointerDown_ = false;
    PointerShape pointerShape_ = PointerShape::Auto;
    bool pointerVisible_ = true;
};

}  // namespace rt
