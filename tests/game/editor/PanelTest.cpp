// The palette and property panel: the tabs and their palettes, a drag-out of a new body, the
// property fields for a selected body and their effect on it, the background box, the core list,
// the caption drag, the fold and the unfold, and what the panel reports.
#include <cmath>
#include <variant>

#include "EditorFixture.h"
#include "runtime/controls/CheckBox.h"
#include "runtime/controls/ComboBox.h"
#include "runtime/controls/List.h"
#include "runtime/controls/NumericStepper.h"
#include "runtime/controls/RadioButton.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"

namespace {

using Reports = std::vector<std::string>;

// Works the panel with pointer and keys, then checks the reports it sent, the bodies on the canvas
// and the document last taken from the editor. Most tests open a level with openVisible, which
// keeps the panel clear of the bodies. A field edit changes the body at once, while the document
// follows with a later report, so tests step frames or click the canvas before they read
// takenJopa(). A panel y of -300 means off the screen, either folded or out of the way of a
// drag-out.
class Panel : public EditorFixture {
protected:
    // The panel at the lower right (380, 170), bodies on the left.
    void openVisible(const std::string& bodies, const std::string& fon = "2") {
        std::string doc = level(bodies, R"(xKonstruktor="380" yKonstruktor="170")");
        // Seven is the length of fon="2". The text must occur in what level() returns, since
        // replace() throws when find() has found nothing.
        doc.replace(doc.find(R"(fon="2")"), 7, "fon=\"" + fon + "\"");
        open(doc);
    }
    std::shared_ptr<rt::NumericStepper> stepper(const std::string& name) { return part<rt::NumericStepper>(name); }
    // One press and release on a stepper's arrow.
    void up(const std::string& name) { click(middle(*stepper(name)->getChildByName("upArrow"))); }
    // A property may be held as a number or as text, and both are read as a number. Anything else
    // gives NAN, which equals nothing and so fails the comparison in the test.
    double number(const rt::DisplayObject& o, const char* key) {
        const rt::PropertyValue& v = o.property(key);
        if (std::holds_alternative<double>(v)) return std::get<double>(v);
        if (std::holds_alternative<std::string>(v)) return std::stod(std::get<std::string>(v));
        return NAN;
    }
    rt::Point panelAt() { return {panel().movieKonstructor->x(), panel().movieKonstructor->y()}; }
    // In the panel clip, or in the panel itself while the panel is folded.
    std::shared_ptr<rt::DisplayObjectContainer> caption() {
        auto c = panel().movieKonstructor->getChildByName("caption");
        if (!c) c = panel().getChildByName("caption");
        return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(c);
    }
    std::string labelText(const std::string& name) { return part<rt::TextField>(name)->text(); }
    // Dereferences the last taken document, so some report must have made the bench take one
    // before this is called.
    rt::XmlElement takenJopa() { return bench().lastTaken()->root().firstChild("jopa"); }
};

// The density, strength and angular damping differ from those a new body gets, so a field showing
// a default is noticed. l_damp is left out on purpose for the tests of a missing value.
const char* const kGlass = R"(<body name="t_stak" x="100" y="200" width="30" height="40" rotation="30" density="1.5" strength="4" a_damp="2.1"/>)";

}  // namespace

TEST_F(Panel, WhatTheEditorSetsSendsNothingAndTheBoxShowsTheLevelsBackground) {
    std::string doc = level(kGlass, R"(xKonstruktor="380" yKonstruktor="170")");
    doc.replace(doc.find(R"(fon="2")"), 7, R"(fon="3")");
    bench().open(rt::XmlDocument::parse(doc));
    // Two frames pass before the check, so a report sent slightly late by filling the fields would
    // be caught as well.
    steps(2);
    EXPECT_TRUE(reports().empty());
    auto bg = part<rt::ComboBox>("bg");
    ASSERT_EQ(bg->length(), 5);
    EXPECT_EQ(bg->rowCount(), 6);
    // The index counts from zero while the backgrounds count from one: fon="3" is row 2.
    EXPECT_EQ(bg->selectedIndex(), 2);
    EXPECT_EQ(bg->selectedLabel(), "pic 3");
    // Stays empty because the box was set by the editor, not by a choice of the user.
    EXPECT_EQ(panel().selectedFon, "");
    EXPECT_EQ(panelAt().x, 380);
    EXPECT_EQ(panelAt().y, 170);
    EXPECT_EQ(panel().getTypeSelected(), "Dyn");
    EXPECT_TRUE(part<rt::RadioButton>("Dyn")->selected());
    EXPECT_EQ(part<rt::TextField>("sett/cores")->text(), "sg");
    EXPECT_EQ(part<rt::NumericStepper>("sett/numBalloons")->value(), 1);
    EXPECT_FALSE(stepper("widthShape")->enabled());  // emptied until a body is chosen
    // -0.1 is what the field shows when no damping is given; such a value is not written to the
    // document either.
    EXPECT_EQ(stepper("l_damp")->text(), "-0.1");
}

TEST_F(Panel, ATabShowsItsPaletteAndReportsEveryPress) {
    openVisible(kGlass);
    click(middle(*part("Stat")));
    EXPECT_EQ(reports(), (Reports{"CHANGE_TYPE"}));
    EXPECT_EQ(panel().getTypeSelected(), "Stat");
    EXPECT_TRUE(palette("Stat")->visible());
    for (const char* other : {"Dyn", "Joint", "Settings", "Other"}) EXPECT_FALSE(palette(other)->visible()) << other;
    EXPECT_EQ(takenJopa().attribute("selectedType"), "Stat");
    // Pressing the tab that is already open reports again and must not deselect it.
    click(middle(*part("Stat")));
    EXPECT_EQ(reports(), (Reports{"CHANGE_TYPE", "CHANGE_TYPE"}));
    EXPECT_TRUE(part<rt::RadioButton>("Stat")->selected());
    EXPECT_FALSE(part<rt::RadioButton>("Dyn")->selected());
}

TEST_F(Panel, AnUnknownStoredTabOpensDyn) {
    std::string doc = level(kGlass, R"(xKonstruktor="380" yKonstruktor="170")");
    // Eighteen is the length of selectedType="Dyn", which is swapped for a tab that does not
    // exist.
    doc.replace(doc.find(R"(selectedType="Dyn")"), 18, R"(selectedType="Nope")");
    open(doc);
    EXPECT_EQ(panel().getTypeSelected(), "Dyn");
    EXPECT_TRUE(palette("Dyn")->visible());
}

TEST_F(Panel, TheBackgroundBoxAndTheFirstBackgroundButton) {
    openVisible(kGlass, "3");
    auto bg = part<rt::ComboBox>("bg");
    // Gives the middle of a list row on the screen: rows are 18 high and begin 2 below the top, so
    // row 2 is at 2 + 36 + 9 = 47.
    auto row = [&](int i) { return bg->dropdown()->localToGlobal({30, 2 + 18.0 * i + 9}); };
    click(middle(*bg));
    ASSERT_TRUE(bg->isOpen());
    click(row(2));  // the level's own background: no change
    EXPECT_TRUE(reports().empty());
    click(middle(*bg));
    click(row(4));
    EXPECT_EQ(reports(), (Reports{"changeFon"}));
    EXPECT_EQ(panel().getNameFon(), "fon_5");
    auto fon = ClassDoLevel::layer(*canvas().getMovieLevel(), "contFon");
    // A single child shows that the new background replaced the old one and was not laid over it.
    ASSERT_EQ(fon->numChildren(), 1);
    EXPECT_EQ(fon->getChildAt(0)->className(), "fon_5");
    EXPECT_EQ(bench().changesTaken(), 0);  // a background reaches slot 0 with the next report
    click(middle(*bg));
    click(row(0));
    EXPECT_EQ(panel().getNameFon(), "fon_1");
    click(middle(*part("fon_1")));  // the first background is shown already
    // Only the two choices from the list count; the button for a background already shown adds no
    // third report.
    EXPECT_EQ(count("changeFon"), 2);
    // A click on the canvas brings the next report, and with it the document that carries the new
    // background.
    click(600, 100);
    EXPECT_EQ(takenJopa().attribute("fon"), "1");
}

TEST_F(Panel, TheFieldsShowTheChosenBodyAndAnEditChangesItAllAtOnce) {
    openVisible(kGlass);
    click(100, 200);
    EXPECT_EQ(stepper("xShape")->value(), 100);
    EXPECT_EQ(stepper("yShape")->value(), 200);
    // The body is turned by 30 degrees, so its bounding box would be about 30 × 0.87 + 40 × 0.5 =
    // 46 wide. The field must show 30.
    EXPECT_EQ(stepper("widthShape")->value(), 30);  // the unturned size
    EXPECT_EQ(stepper("heightShape")->value(), 40);
    EXPECT_EQ(stepper("rotationShape")->value(), 30);
    EXPECT_EQ(stepper("density")->value(), 1.5);
    EXPECT_EQ(stepper("strength")->value(), 4);
    EXPECT_TRUE(stepper("strength")->visible());
    // Strength and restitution share one place and one label, so only one of the two is visible
    // for a body.
    EXPECT_FALSE(stepper("restitution")->visible());
    EXPECT_EQ(labelText("rest"), "strength");
    EXPECT_EQ(stepper("l_damp")->text(), "-0.1");  // the document gave none
    EXPECT_EQ(stepper("a_damp")->value(), 2.1);
    EXPECT_TRUE(stepper("density")->enabled());

    auto glass = body("t_stak");
    // Drops the reports of the selection, leaving only those of the edit.
    bench().clearReports();
    up("density");
    EXPECT_EQ(reports(), (Reports{"changeGabarits"}));
    EXPECT_EQ(panel().getGabarits()[0], 4);
    // One press of the arrow adds 0.1 to the 1.5 of the document.
    EXPECT_DOUBLE_EQ(number(*glass, "density"), 1.6);
    // An edit applies the fields together, so the values that were not edited must come through
    // unchanged.
    EXPECT_NEAR(glass->rotation(), 30, 1e-9);
    EXPECT_DOUBLE_EQ(number(*glass, "a_damp"), 2.1);  // the other damping is not touched
    EXPECT_DOUBLE_EQ(number(*glass, "l_damp"), -0.1);
    // The document is written 21 frames after the last edit; 25 frames are enough to pass that.
    steps(25);
    auto written = takenJopa().firstChild("bodies").children("body");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].attribute("density"), "1.6");
    EXPECT_EQ(written[0].attribute("a_damp"), "2.1");
    // The missing damping stays missing: the -0.1 shown in the field does not become an attribute.
    EXPECT_FALSE(written[0].hasAttribute("l_damp"));
    EXPECT_EQ(written[0].attribute("strength"), "4");
}

TEST_F(Panel, ThreeEditsTenFramesApartGiveOneReportTwentyOneFramesAfterTheLast) {
    openVisible(kGlass);
    click(100, 200);
    bench().clearReports();
    up("widthShape");
    // Each edit starts the wait anew. With edits at frames 0, 10 and 20, a wait counted from the
    // first would end at frame 21, well within the 18 frames stepped after the third.
    steps(9);
    up("widthShape");
    steps(9);
    up("widthShape");
    EXPECT_EQ(count("LEVEL_CHANGE"), 0);
    steps(18);
    EXPECT_EQ(count("LEVEL_CHANGE"), 0);
    // One more frame brings the report, so the two checks around it fix the delay to the exact
    // frame.
    steps(1);
    EXPECT_EQ(count("LEVEL_CHANGE"), 1);
    EXPECT_EQ(reports().back(), "LEVEL_CHANGE");
    EXPECT_EQ(count("TELO_VYBRANO"), 1);  // the refill of the fields, which reports nothing itself
    // The three presses took the width from 30 to 33, and the single report carries all of them.
    EXPECT_EQ(takenJopa().firstChild("bodies").firstChild("body").attribute("width"), "33");
    steps(30);
    EXPECT_EQ(count("LEVEL_CHANGE"), 1);
}

TEST_F(Panel, ACrossbowKeepsItsProportionsAndAMirroredBodyStaysMirrored) {
    openVisible(R"(<body name="arb" x="120" y="300" width="70" height="60"/>)");
    auto arb = body("arb");
    click(120, 300);
    up("widthShape");
    EXPECT_NEAR(arb->width(), 71, 1e-6);
    // The document asked for 70 by 60, but after an edit of the width both scales are equal and
    // the height follows the width.
    EXPECT_DOUBLE_EQ(arb->scaleY(), arb->scaleX());  // the art's own proportions
    double height = arb->height();
    click(middle(*part("mirrorShape")));
    // Mirroring is held as a negative horizontal scale, with the property mirrorShape at 1 beside
    // it.
    EXPECT_LT(arb->scaleX(), 0);
    EXPECT_DOUBLE_EQ(number(*arb, "mirrorShape"), 1);
    // Editing the position applies the size again too. The sign of the scale must survive that,
    // and the width and height must not drift.
    up("xShape");
    EXPECT_LT(arb->scaleX(), 0);
    EXPECT_DOUBLE_EQ(arb->x(), 121);
    EXPECT_NEAR(arb->width(), 71, 1e-6);
    EXPECT_NEAR(arb->height(), height, 1e-6);
}

TEST_F(Panel, AJointTurnsTheRotationFieldIntoASpeedUntilTheNextBody) {
    openVisible(R"(<body name="t_joint" x="100" y="200" width="20" height="20" rotation="4"/>)"
                R"(<body name="t_box" x="250" y="200" width="30" height="30"/>)");
    click(100, 200);
    EXPECT_EQ(labelText("rotSpeed"), "rotat. speed");
    // For a joint the field is relabelled as a speed and disabled; the stored rotation="4" does
    // not enable it.
    EXPECT_FALSE(stepper("rotationShape")->enabled());
    EXPECT_EQ(labelText("rest"), "restitution");
    click(300, 100);  // empty canvas
    // Clearing the selection empties and disables the size fields but leaves the label, which
    // changes back only when the box is chosen.
    EXPECT_EQ(labelText("rotSpeed"), "rotat. speed");
    EXPECT_FALSE(stepper("widthShape")->enabled());
    EXPECT_EQ(stepper("widthShape")->value(), 0);
    click(250, 200);
    EXPECT_EQ(labelText("rotSpeed"), "rotation");
    EXPECT_TRUE(stepper("rotationShape")->enabled());
}

TEST_F(Panel, ABodyDraggedOutOfThePaletteLandsOnTheCanvasAndThePanelComesBackAtItsLastPlace) {
    openVisible("");
    auto glassIcon = icon("Dyn", "t_stak");
    ASSERT_TRUE(glassIcon);
    rt::Point from = middle(*glassIcon);
    press(from.x, from.y);
    // The press alone creates the body being dragged; it is handed to the canvas only on a release
    // outside the panel.
    ASSERT_TRUE(panel().selectedTelo);
    move(from.x - 20, from.y - 10);  // still over the panel: the body keeps the icon's size
    EXPECT_EQ(panelAt().y, 170);
    EXPECT_LT(panel().selectedTelo->scaleX(), 1);
    move(200, 150);  // out: the panel leaves the screen, the body shows its own size
    EXPECT_EQ(panelAt().y, -300);
    EXPECT_DOUBLE_EQ(panel().selectedTelo->scaleX(), 1);
    release(200, 150);
    // The order is part of the check: the body is handed over and the level reported before the
    // body is selected, and the panel's return comes last.
    EXPECT_EQ(reports(), (Reports{"teloPeredano", "LEVEL_CHANGE", "LEVEL_CHANGE", "TELO_VYBRANO", "CHANGE_STATE"}));
    EXPECT_FALSE(panel().selectedTelo);
    auto glass = body("t_stak");
    ASSERT_TRUE(glass);
    // The dropped body is selected at once, which is why the fields further down already show its
    // values.
    EXPECT_EQ(canvas().getSelectedTelo(), glass);
    EXPECT_TRUE(ClassLevel::isLight(*glass));
    // These are the starting values of a body from the Dyn palette; the test of a static body
    // expects other ones.
    EXPECT_DOUBLE_EQ(number(*glass, "density"), 1);
    EXPECT_DOUBLE_EQ(number(*glass, "friction"), 0.5);
    EXPECT_DOUBLE_EQ(number(*glass, "restitution"), 0.2);
    EXPECT_DOUBLE_EQ(number(*glass, "strength"), 6);
    EXPECT_NEAR(glass->x(), 200, 25);
    EXPECT_NEAR(glass->y(), 150, 25);
    // Not where the document had it: at the last place the caption dragged it to, (0, 0) so far.
    EXPECT_EQ(panelAt().x, 0);
    EXPECT_EQ(panelAt().y, 0);
    EXPECT_EQ(stepper("l_damp")->text(), "-0.1");
    EXPECT_EQ(stepper("strength")->value(), 6);
    auto written = takenJopa().firstChild("bodies").children("body");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].attribute("strength"), "6");
    // The document has the place the panel returned to, not the -300 it had during the drag.
    EXPECT_EQ(takenJopa().attribute("yKonstruktor"), "0");
}

TEST_F(Panel, AStaticBodyStartsWithoutDensityAndAPressWithoutAMoveAddsNothing) {
    openVisible("");
    click(middle(*part("Stat")));
    rt::Point p = middle(*icon("Stat", "t_pol"));
    // Pressed and released without moving: no body is made and the panel does not leave the
    // screen.
    click(p);
    EXPECT_TRUE(bodies().empty());
    EXPECT_EQ(panelAt().y, 170);
    drag(p, {150, 300});
    auto ground = body("t_pol");
    ASSERT_TRUE(ground);
    // A body from the Stat palette starts with density and restitution at 0 and has no strength at
    // all, against 1, 0.2 and 6 for the glass from Dyn.
    EXPECT_DOUBLE_EQ(number(*ground, "density"), 0);
    EXPECT_DOUBLE_EQ(number(*ground, "friction"), 0.5);
    EXPECT_DOUBLE_EQ(number(*ground, "restitution"), 0);
    EXPECT_FALSE(ground->hasProperty("strength"));
}

TEST_F(Panel, TheCoreIconsAppendTheirLettersAndTheCoreListGoesIntoTheDocument) {
    openVisible("");
    click(middle(*part("Settings")));
    click(middle(*icon("Settings", "t_coreBlast")));  // released over the panel: no body, but the letter
    // The letter is added to the end of the present list: "sg" becomes "sgB".
    EXPECT_EQ(part<rt::TextField>("sett/cores")->text(), "sgB");
    EXPECT_TRUE(bodies().empty());
    auto doc = panel().getSetting();
    EXPECT_EQ(doc.root().name(), "core");
    EXPECT_EQ(doc.root().attribute("list"), "sgB");
    EXPECT_EQ(doc.root().attribute("num"), "1");
    click(middle(*part("sett/del")));
    EXPECT_EQ(part<rt::TextField>("sett/cores")->text(), "");
    // The click gives the field the focus for typing. Letters may repeat, and the typed text is
    // stored as it stands.
    click(middle(*part<rt::TextField>("sett/cores")));
    type("zzs");
    click(middle(*part<rt::NumericStepper>("sett/numBalloons")->getChildByName("upArrow")));
    EXPECT_EQ(count("changeGabarits"), 0);  // the core list and its counter report nothing
    // As the core fields report nothing, a click on the canvas is needed before their values can
    // be read from the document.
    click(100, 100);
    auto core = takenJopa().firstChild("setting").firstChild("core");
    EXPECT_EQ(core.attribute("list"), "zzs");
    EXPECT_EQ(core.attribute("num"), "2");
}

TEST_F(Panel, TheFoldButtonFoldsAndTheFadedCaptionUnfoldsAfterTheCoolDown) {
    openVisible(kGlass);
    // Held from the start, because folding moves the caption from the panel clip to the panel
    // itself.
    auto cap = caption();
    click(middle(*cap->getChildByName("but_hideWindow")));
    EXPECT_EQ(reports(), (Reports{"CHANGE_STATE"}));
    EXPECT_TRUE(panel().isFolded());
    EXPECT_EQ(panelAt().y, -300);
    // The clip goes to -300, off the screen, so the caption has to leave it to remain within
    // reach.
    EXPECT_EQ(cap->parent(), &panel());
    EXPECT_DOUBLE_EQ(cap->alpha(), 0.3);
    EXPECT_EQ(takenJopa().attribute("yKonstruktor"), "-300");
    // Folding changes only the stored y; the x of 380 is kept.
    EXPECT_EQ(takenJopa().attribute("xKonstruktor"), "380");
    // The faded caption stands in the editor's corner and ignores the pointer for 20 frames.
    move(100, 10);
    // After 5 of the 20 frames even a fresh entry into the caption has no effect.
    steps(5);
    move(100, 300);
    move(100, 10);
    EXPECT_TRUE(panel().isFolded());
    // Completes the 20 frames. The pointer then has to leave and come back, since the caption
    // unfolds on entry.
    steps(15);
    move(100, 300);
    move(100, 10);
    EXPECT_FALSE(panel().isFolded());
    EXPECT_EQ(panelAt().x, 0);  // the fold button forgot the place
    EXPECT_EQ(panelAt().y, 0);
    EXPECT_EQ(cap->parent(), panel().movieKonstructor.get());
    EXPECT_DOUBLE_EQ(cap->alpha(), 1);
    EXPECT_EQ(count("CHANGE_STATE"), 2);
    EXPECT_EQ(takenJopa().attribute("yKonstruktor"), "0");
}

TEST_F(Panel, APointerRestingOnTheCaptionThroughTheCoolDownMustEnterAgain) {
    openVisible(kGlass);
    click(middle(*caption()->getChildByName("but_hideWindow")));
    move(100, 10);
    // Thirty frames are well past the cool-down, so what keeps the panel folded is the missing
    // entry and no longer the wait.
    steps(30);
    EXPECT_TRUE(panel().isFolded());
    // A move within the caption is not an entry.
    move(100, 12);
    EXPECT_TRUE(panel().isFolded());
    move(100, 300);
    move(100, 10);
    EXPECT_FALSE(panel().isFolded());
}

TEST_F(Panel, AStoredPlaceAtMinusThreeHundredOpensFolded) {
    // The stored y of -300 is itself the sign of a folded panel, and opening in that state is not
    // reported as a change.
    open(level(kGlass, R"(xKonstruktor="40" yKonstruktor="-300")"));
    EXPECT_TRUE(panel().isFolded());
    EXPECT_DOUBLE_EQ(caption()->alpha(), 0.3);
    EXPECT_EQ(caption()->parent(), &panel());
    EXPECT_TRUE(reports().empty());
}

TEST_F(Panel, TheCaptionDragsThePanelAndItsPlaceIsRememberedUnlessDroppedFolded) {
    openVisible("");
    // The point is given in the caption's own coordinates and must be worked out again after each
    // move of the panel.
    rt::Point grip = caption()->localToGlobal({150, 12});
    drag(grip, {grip.x - 300, grip.y - 100});
    EXPECT_EQ(reports(), (Reports{"CHANGE_STATE"}));
    // From (380, 170), moved by -300 and -100, the panel comes to (80, 70).
    EXPECT_EQ(panelAt().x, 80);
    EXPECT_EQ(panelAt().y, 70);
    EXPECT_EQ(takenJopa().attribute("xKonstruktor"), "80");
    // A drag-out brings it back to that place now.
    rt::Point from = middle(*icon("Dyn", "t_box"));
    drag(from, {500, 400});
    EXPECT_EQ(panelAt().x, 80);
    EXPECT_EQ(panelAt().y, 70);
    bench().clearReports();
    grip = caption()->localToGlobal({150, 12});
    // From y 70, a pull of 370 upwards ends at exactly -300.
    drag(grip, {grip.x, grip.y - 370});  // dropped exactly at -300: counts as folded, nothing remembered
    EXPECT_EQ(panelAt().y, -300);
    EXPECT_TRUE(reports().empty());
}

// The panel gets out of the way of a body dragged under it, comparing the body's place on the
// screen with its own, also when the canvas is scrolled down.
TEST_F(Panel, ADraggedBodyFoldsThePanelOnlyWhereItIsUnderThePanelOnTheScreen) {
    open(level(R"(<body name="t_box" x="100" y="200" width="30" height="30"/>)", R"(xKonstruktor="0" yKonstruktor="0")"));
    // With the canvas shifted by 150, the box's own y of 200 and its place on the screen differ,
    // which tells the two ways of comparing apart.
    canvas().setY(150);  // the box stands at 350 on the screen, under the panel's reach (0 to 290)
    press(100, 350);
    move(110, 340);
    move(120, 330);
    // At 330 on the screen the box has the canvas y 180. Comparing that value with the panel's
    // reach of 290 would have folded the panel too early.
    EXPECT_FALSE(panel().isFolded());
    EXPECT_EQ(count("CHANGE_STATE"), 0);
    move(120, 250);  // now its place on the screen lies within the panel
    EXPECT_TRUE(panel().isFolded());
    EXPECT_EQ(count("CHANGE_STATE"), 1);
    release(120, 250);
}

TEST_F(Panel, TheMoveLevelBoxSwitchesTheCanvasMode) {
    openVisible(kGlass);
    click(middle(*part("moveL")));
    // Pressing the box reports once, and that report alone is enough for the bench to take one
    // document.
    EXPECT_EQ(reports(), (Reports{"CHANGE_MOVEL"}));
    EXPECT_TRUE(canvas().getModeMoveL());
    EXPECT_TRUE(panel().getIsMoveLevel());
    EXPECT_EQ(bench().changesTaken(), 1);
}

TEST_F(Panel, ADragOutCutShortByATearDownEndsWithoutAReport) {
    openVisible(kGlass);
    rt::Point from = middle(*icon("Dyn", "t_box"));
    press(from.x, from.y);
    move(200, 150);
    ASSERT_TRUE(panel().selectedTelo);
    // The editor is rebuilt while the pointer still holds a body, so the move and release that
    // follow belong to a drag that no longer exists.
    bench().rebuild();
    bench().clearReports();
    move(210, 160);
    release(210, 160);
    steps(2);
    EXPECT_TRUE(reports().empty());
    // Only the body of the document is left; the half-dragged box was not added.
    EXPECT_EQ(bodyNames(), (std::vector<std::string>{"t_stak"}));
    // The drag had sent the panel to -300; the rebuild puts it back at its place from the
    // document.
    EXPECT_EQ(panelAt().y, 170);
}

TEST_F(Panel, TheIconUnderThePointerGrowsAndADragOutTakesItsGrownSize) {
    openVisible("");
    auto box = icon("Dyn", "t_box");
    double scale = box->scaleX();
    rt::Point p = middle(*box);
    move(p.x, p.y);
    EXPECT_NEAR(box->scaleX(), scale * 1.1, 1e-9);
    EXPECT_NEAR(box->scaleY(), scale * 1.1, 1e-9);
    move(p.x + 1, p.y);
    EXPECT_NEAR(box->scaleX(), scale * 1.1, 1e-9);  // grown once only
    press(p.x, p.y);
    // The dragged body takes the scale the icon has at the moment of the press, which includes the
    // growth under the pointer.
    EXPECT_NEAR(panel().selectedTelo->scaleX(), scale * 1.1, 1e-9);
    release(p.x, p.y);
    // Leaving the icon brings its first scale back, so entering it repeatedly cannot make it grow
    // further.
    move(200, 420);
    EXPECT_NEAR(box->scaleX(), scale, 1e-9);
    EXPECT_TRUE(bodies().empty());
}
