#pragma once
// The level editor's palette and property panel: a floating window over the canvas, the clip
// "konstructor" of the game library, with a drag layer above it for bodies dragged out of a palette.
//
// Tabs (radio buttons `Dyn`, `Stat`, `Joint`, `Settings`, `Other`) show one palette each: the
// direct child of the panel clip whose class name holds "contFor" + the tab name. A press on a
// palette icon starts a drag-out of a fresh body of the icon's class; released outside the panel it
// goes to the editor ("teloPeredano"). The property fields show and edit the selected body; each
// edit by the user sends "changeGabarits" with getGabarits(). The panel can be dragged by its
// caption and folded away (to y -300) by the caption's button; the faded caption in the editor's
// top-left corner unfolds it when the pointer enters it after a cool-down of 21 frames.
//
// Every report is a plain event on the panel, sent only for the user's actions; what the editor
// sets sends nothing (but setSelectedType's tab switch, which nobody hears at build time). The
// editor builds a panel with, in this order: the constructor, setFon, setAlphaKonstruktor,
// setStateKonstruktor, setSelectedType, setStateSliderL_XY, setSetting, and only then adds it to
// its display and hooks its events. The background box is filled when the panel first reaches the
// stage; the background given by setFon is selected then, so the box shows the level's background.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/geom/Point.h"
#include "runtime/services/XmlDocument.h"

namespace rt {
class MouseEvent;
class MovieClip;
class TextField;
class NumericStepper;
class CheckBox;
class ComboBox;
class RadioButton;
}  // namespace rt

class ClassKonstructor : public rt::Sprite {
public:
    static constexpr const char* TELO_PEREDANO = "teloPeredano";
    static constexpr const char* CHANGE_GABARITS = "changeGabarits";
    static constexpr const char* CHANGE_FON = "changeFon";
    static constexpr const char* CHANGE_STATE = "CHANGE_STATE";
    static constexpr const char* CHANGE_TYPE = "CHANGE_TYPE";
    static constexpr const char* CHANGE_MOVEL = "CHANGE_MOVEL";
    // Declared for the editor screen; no control of the panel sends these.
    static constexpr const char* CHANGE_ALPHA = "changeAlpha";
    static constexpr const char* CHANGE_MOVEL_X = "CHANGE_MOVEL_X";
    static constexpr const char* CHANGE_MOVEL_Y = "CHANGE_MOVEL_Y";
    static constexpr const char* CHANGE_LEVEL_S = "CHANGE_LEVEL_S";
    // The y of the folded panel clip.
    static constexpr double kFoldedY = -300;

    // The property list: [0] the number of the field changed last (1 width, 2 height, 3 rotation,
    // 4 density, 5 friction, 6 restitution, 7 x, 8 y, 9 mirror, 11 strength, 12 l_damp, 13 a_damp),
    // then width, height, rotation, density, friction, restitution, x, y, the mirror box (1 or 0),
    // nothing (NaN), strength, linear and angular damping (-0.1: not set), as the fields show them.
    using PropertyList = std::array<double, 14>;

    explicit ClassKonstructor(const std::string& unused = "");
    ~ClassKonstructor() override;

    // The panel clip and the drag layer.
    std::shared_ptr<rt::MovieClip> movieKonstructor;
    std::shared_ptr<rt::Sprite> kontForMoveTela;
    // The new body of a drag-out, from the press until the release.
    std::shared_ptr<rt::MovieClip> selectedTelo;
    // "fon_" + the number of the background chosen last ("" before any choice).
    std::string selectedFon;

    void setFon(const std::string& number);
    void setAlphaKonstruktor(int) {}
    void setStateKonstruktor(rt::Point position);
    void setSelectedType(const std::string& tab);
    void setStateSliderL_XY(double, double) {}
    // The core list and the counter from the last `core` child of a `setting` (none: unchanged).
    void setSetting(const rt::XmlElement& setting);
    // A new document whose root is the element `core` with `list` and `num`.
    rt::XmlDocument getSetting() const;

    void showGabarits(rt::DisplayObject& body);
    void hideGabarits();
    PropertyList getGabarits() const;
    // Folds the panel: without a point unless it is folded already; with a point (in stage
    // coordinates) only when the point lies within the panel clip's bounding box on the screen.
    void hideKonstructor(std::optional<rt::Point> screenPoint = std::nullopt);

    rt::Point getState() const { return state_; }
    const std::string& getTypeSelected() const { return tab_; }
    const std::string& getNameFon() const { return selectedFon; }
    bool getIsMoveLevel() const;
    double getAlpha() const { return 1; }
    bool isFolded() const { return folded_; }

    void rotationToSpeed();
    void speedToRotation();
    void correctGadarits(rt::DisplayObject& body);
    void destroy();

private:
    void onAdded(rt::Event& e);
    void onStageMove(rt::MouseEvent& e);
    void onStageDown(rt::MouseEvent& e);
    void bigSmall(const rt::MouseEvent& e);
    void teloSelect(const rt::MouseEvent& e);
    void teloOverKonstruktorOrNot(const rt::MouseEvent& e);
    void selectedTeloMouseUp(rt::MouseEvent& e);
    void konstrSelect(const rt::MouseEvent& e);
    void konstrUp(rt::MouseEvent& e);
    void fonsChange(const rt::MouseEvent& e);
    void setType(const std::string& tab);
    void hide();
    void showKonstructor();
    void onCaptionOver(rt::MouseEvent& e);
    void onCaptionClick(rt::MouseEvent& e);
    void onFoldClick(rt::MouseEvent& e);
    void mouseOutFromCaption(rt::Event& e);
    void onFieldChange(rt::Event& e);
    void onMoveLChange(rt::Event& e);
    void changeBgEvent(rt::Event& e);
    void onDelClick(rt::MouseEvent& e);
    void setAllFons();
    void send(const char* type);
    void endDrags();
    // The palette icons of the current tab: body clips, not the tab's controls.
    std::vector<std::shared_ptr<rt::MovieClip>> icons() const;
    std::shared_ptr<rt::NumericStepper> stepper(const char* name) const;
    bool insidePanel(const rt::DisplayObject* o) const;

    std::shared_ptr<rt::DisplayObjectContainer> kontTela_;
    std::shared_ptr<rt::MovieClip> caption_, foldButton_;
    std::shared_ptr<rt::TextField> rotSpeed_, rest_, cores_;
    std::shared_ptr<rt::NumericStepper> numBalloons_;
    std::shared_ptr<rt::CheckBox> mirror_, moveL_;
    std::shared_ptr<rt::ComboBox> bg_;
    std::weak_ptr<rt::DisplayObject> stage_;
    int numGabSelected_ = 0;
    rt::Point lastKoordKonstr_{0, 0};
    rt::Point state_{0, 0};
    std::string tab_;
    bool wired_ = false;
    // Drag-out.
    bool dragOut_ = false;
    bool overPanel_ = false;
    double iconScaleX_ = 1, iconScaleY_ = 1;
    rt::Point iconPosition_{0, 0};
    // Caption drag and fold.
    bool captionDrag_ = false;
    bool folded_ = false;
    bool captionListens_ = true;
    int coolDown_ = 0;
    // The background number setFon asked for, selected once the box has its items.
    std::optional<int> fonIndex_;
};
