#pragma once
// The level editor's canvas: the level clip of ClassDoLevel and, while a rubber band or a group
// exists, its band object (ClassCopySeveralMovie).
//
// The user selects a body by pressing on it and drags it; a press with C, Ctrl or Alt held drags a
// copy; Delete removes the current item; the arrow keys nudge it by 1 px (once, then on every frame
// from the 11th frame held); a press on empty canvas starts a rubber band whose group then moves or
// is copied as one; the wheel scrolls the level down (0 to 150 px); the move-level mode drags the
// whole canvas. The body layer stays stacked by kind (LevelDocumentWriter::stackingGroup): a pressed
// body becomes the topmost of its place.
//
// Reports are plain events on the canvas, sent synchronously from inside the operation that raises
// them, so the editor screen's handlers run before the operation goes on:
//   "TELO_VYBRANO"          a press on a body or the group (isNoSave set), the release that ends it
//                           (isNoSave clear), each arrow step that moved the item, an add from the
//                           palette, the commit of panel values (isNoSave set);
//   "PRESS_ON_LEVEL"        a press that hits no body (before the band starts); Delete;
//   "LEVEL_CHANGE"          every change report: each unloadMovieFromSeleralMovie (also without a
//                           group), an add, the commit of panel values, the arrows' release, Delete,
//                           Clear. The editor screen ignores it while isNoSave is set;
//   "TEST"                  Space (isStopAll is set first);
//   "LOOK_KOORD_MOVIE_TELO" each pointer move between a press on an item and its release;
//   "START_IMPORT", "SHOW_CODELEVEL"  the keys I and E.
//
// Keys are polled every frame from ClassKeys while isStopAll is clear, and only while the keyboard
// focus is on the stage or the canvas: typing into a panel field never deletes, nudges or tests.
#include <array>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/geom/Point.h"

namespace rt {
class MouseEvent;
class MovieClip;
class TextField;
}  // namespace rt
class ClassCopySeveralMovie;

class ClassLevel : public rt::Sprite {
public:
    static constexpr const char* TELO_VYBRANO = "TELO_VYBRANO";
    static constexpr const char* PRESS_ON_LEVEL = "PRESS_ON_LEVEL";
    static constexpr const char* LEVEL_CHANGE = "LEVEL_CHANGE";
    static constexpr const char* TEST = "TEST";
    static constexpr const char* LOOK_KOORD_MOVIE_TELO = "LOOK_KOORD_MOVIE_TELO";
    static constexpr const char* START_IMPORT = "START_IMPORT";
    static constexpr const char* SHOW_CODELEVEL = "SHOW_CODELEVEL";
    static constexpr const char* TELO_NEOPREDELENO = "TELO_NEOPREDELENO";  // never sent
    static constexpr const char* CHANGE_XY = "CHANGE_XY";                  // never sent
    static constexpr const char* RECTANGLE_CLASS = "contForCopyTels_1";

    // The property list of the panel (ClassKonstructor::getGabarits): [0] the number of the field
    // changed last, [1] width, [2] height, [3] rotation, [4] density, [5] friction, [6] restitution,
    // [7] x, [8] y, [9] mirror (1 or 0), [10] nothing (NaN), [11] strength, [12] l_damp, [13] a_damp.
    using PropertyList = std::array<double, 14>;

    ClassLevel(std::shared_ptr<rt::Sprite> levelClip, const std::string& unused = "");
    ~ClassLevel() override;

    // A new body dragged out of the palette, its position in screen coordinates.
    void addTelo(std::shared_ptr<rt::MovieClip> body, const std::string& tab);
    void setGabarits(const PropertyList& values);
    // Shows the background "fon_" + digit; the level clip's `fon` becomes the digit.
    void changeFon(const std::string& name);
    void changeAlphaKonstkuktor(int alpha);
    void changeStateKonstkuktor(int x, int y);
    void changeTypeSelected(const std::string& tab);

    std::shared_ptr<rt::Sprite> getMovieLevel() const { return movieLevel_; }
    // The current item: a body clip, the group container, or nothing.
    std::shared_ptr<rt::DisplayObject> getSelectedTelo() const { return curentTelo_; }
    // The current item's x and y in the body layer's coordinates (a group container's own offset).
    rt::Point getKoordCurentTelo() const;
    // The same point on the screen (stage coordinates): what the panel compares with its own place
    // when it folds out of the way of a dragged body.
    rt::Point getScreenKoordCurentTelo() const;

    // Releases a selected group and reports a change; with commit false the group forms again.
    void unloadMovieFromSeleralMovie(bool commit = true);
    void noFlash();
    void clearAll();
    void setModeMoveL(bool on);
    bool getModeMoveL() const { return isModeMoveLevel_; }
    void setLight(rt::DisplayObject& clip, int blur = 3, std::uint32_t colour = 0xFFFFFF, int strength = 3);
    void clearLight(rt::DisplayObject& clip);
    static bool isLight(const rt::DisplayObject& clip);
    void destroy();

    // Reached by no event the editor gets; kept for the editor screen's listeners.
    void setMoveL_X(double v) { setX(-v); }
    void setMoveL_Y(double v) { setY(v); }
    void setLevel_S(double s);
    bool getIsPushka() const;

    // The band object while a band or a group exists.
    const std::shared_ptr<ClassCopySeveralMovie>& severalMovie() const { return severalMovie_; }
    const std::shared_ptr<rt::DisplayObjectContainer>& bodyLayer() const { return contTela_; }

    bool isSelectSeveralTels = false;
    bool isStopAll = false;
    bool isNoSave = false;

private:
    void onAdded(rt::Event& e);
    void onFrame(rt::Event& e);
    void onDown(rt::MouseEvent& e);
    void onUp(rt::MouseEvent& e);
    void onMove(rt::MouseEvent& e);
    void onWheel(rt::MouseEvent& e);
    void onStageMove(rt::MouseEvent& e);
    void onStageUp(rt::MouseEvent& e);
    void onBandEnd(rt::Event& e);

    void pressItem(const std::shared_ptr<rt::DisplayObject>& item);
    void pressEmpty();
    void removeStageHandlers();
    void keys();
    void deleteItem();
    void showMarker();
    void hideMarker(bool focusStage);
    bool keyboardIsOurs() const;
    void heroAndJointOnUp();
    void allOpaque();
    void backgroundStop();
    bool isGroup(const rt::DisplayObject& item) const;
    std::shared_ptr<rt::DisplayObject> copyBody(rt::DisplayObject& source);
    std::shared_ptr<rt::DisplayObject> copyGroup(const std::shared_ptr<rt::DisplayObjectContainer>& group);
    // Sends a report; false when a handler destroyed the canvas meanwhile.
    bool report(const char* type);

    std::shared_ptr<rt::Sprite> movieLevel_;
    std::shared_ptr<rt::DisplayObjectContainer> contTela_, contFon_;
    std::shared_ptr<rt::DisplayObject> curentTelo_;
    std::shared_ptr<ClassCopySeveralMovie> severalMovie_;
    std::weak_ptr<rt::DisplayObject> stage_;
    bool isPressOnSeveralCont_ = false;
    bool isFlash_ = false;
    double alphaCourse_ = -1;
    bool isNoLight_ = false;
    long mainTimer_ = 0;
    bool isSetGabarits_ = false;
    long startTimeChangeGabarits_ = 0;
    int pauseFirstKeyPress_ = 0;
    bool isPressArrow_ = false;
    bool stopTestPress_ = true;
    std::shared_ptr<rt::TextField> mouseMessage_;
    bool isShowMessCopy_ = false;
    bool isModeMoveLevel_ = false;
    bool movingLevel_ = false;
    bool destroyed_ = false;
};
