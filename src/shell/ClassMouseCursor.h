#pragma once
// The system pointer's shape (hand over buttons, automatic otherwise) and a custom-cursor mode,
// clips that follow the pointer, which nothing in the game starts.
//
// The shape asked for here goes to the running stage's input router, which shows it in the window;
// with the automatic shape, the router's hover logic shows the hand over buttons.
#include <memory>
#include <string>
#include <vector>

namespace rt {
class MovieClip;
class Stage;
class Event;
}  // namespace rt

class ClassMouseCursor {
public:
    enum class Shape { Auto, Button };

    static inline const std::string USER_CURSOR = "USER_CURSOR";
    static inline const std::string MOUSE_CURSOR = "MOUSE_CURSOR";
    static inline std::string typeSelectedCursor;

    static void createMouseCursorButton();
    static void createMouseCursorAuto();
    static Shape pointerShape() { return shape_; }
    static bool systemPointerVisible() { return pointerVisible_; }

    // Custom cursors, counted from 1.
    static void init(std::vector<std::shared_ptr<rt::MovieClip>> cursors, const std::shared_ptr<rt::Stage>& stage);
    static void showUserCusror(int n);
    static void showMouseCursor();
    static void setIsVisibleUserCursor(bool visible);
    static void hideMouseCursor();
    static int getNumLastSelectedUserCursor() { return numSelectedCursor_; }
    static const std::string& getTypeLastSelectedCursor() { return typeSelectedCursor; }
    static std::shared_ptr<rt::MovieClip> getMovieCursor(int n);

private:
    static void followPointer();

    static inline Shape shape_ = Shape::Auto;
    static inline bool pointerVisible_ = true;
    static inline std::vector<std::shared_ptr<rt::MovieClip>> arrCursors_;
    static inline std::shared_ptr<rt::MovieClip> curMovieUserCursor_;
    static inline std::weak_ptr<rt::Stage> mainSprite_;
    static inline bool isShowingUserCursor_ = false;
    static inline int numSelectedCursor_ = 0;
    static inline bool isMakeVisibleUserCursor_ = true;
    static inline std::uint64_t frameListener_ = 0;
};
