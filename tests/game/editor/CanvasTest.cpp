// The editor's canvas under the pointer and the keys: selecting, dragging and copying bodies, the
// reports and their order, the arrow keys with their hold counter, Delete, Space, I and E, the
// wheel, the hover glow, the stacking by kind, and keys that belong to a focused panel field.
#include <cmath>
#include <variant>

#include "EditorFixture.h"
#include "runtime/controls/NumericStepper.h"
#include "runtime/display/TextField.h"
#include "src/EditorLevels/ClassCopySeveralMovie.h"
#include "src/shell/ClassMath.h"
#include "src/shell/kestrune.h"

namespace {

using Reports = std::vector<std::string>;

class Canvas : public EditorFixture {
protected:
    // Two boxes and a glass on the left half, the panel folded away.
    void openBoxes() {
        open(level(R"(<body name="t_box" x="100" y="200" width="30" height="30" density="1" friction="0.5"/>)"
                   R"(<body name="t_box" x="200" y="200" width="30" height="30"/>)"
                   R"(<body name="t_stak" x="300" y="200" width="30" height="40" strength="4" density="1"/>)"));
    }
    double number(const rt::DisplayObject& o, const char* key) {
        const rt::PropertyValue& v = o.property(key);
        if (std::holds_alternative<double>(v)) return std::get<double>(v);
        if (std::holds_alternative<std::string>(v)) return std::stod(std::get<std::string>(v));
        return NAN;
    }
    void hold(std::uint32_t key, int frames) {
        keyDown(key);
        steps(frames - 1);
    }
};

}  // namespace

TEST_F(Canvas, APressADragAndAReleaseReportInOrderAndTheDragIsRecordedByTheNextReport) {
    openBoxes();
    auto box = body("t_box");
    press(100, 200);
    EXPECT_EQ(reports(), (Reports{"LEVEL_CHANGE", "TELO_VYBRANO"}));
    EXPECT_EQ(bench().changesTaken(), 1);  // the release of any group before the press
    EXPECT_TRUE(canvas().isNoSave);
    EXPECT_EQ(canvas().getSelectedTelo(), box);
    bench().clearReports();
    move(130, 210);
    move(150, 220);
    release(150, 220);
    EXPECT_EQ(reports(), (Reports{"LOOK_KOORD_MOVIE_TELO", "LOOK_KOORD_MOVIE_TELO", "LEVEL_CHANGE", "TELO_VYBRANO"}));
    EXPECT_FALSE(canvas().isNoSave);
    EXPECT_EQ(bench().changesTaken(), 1);  // the report at the release came while isNoSave was set
    EXPECT_DOUBLE_EQ(box->x(), 150);
    EXPECT_DOUBLE_EQ(box->y(), 220);
    EXPECT_EQ(part<rt::NumericStepper>("xShape")->value(), 150);  // the panel shows the body
    auto slot = ClassSetDataGame::getXMLLevelFromShara(0);
    EXPECT_EQ(slot->root().firstChild("jopa").firstChild("bodies").firstChild("body").attribute("x"), "100");

    bench().clearReports();
    click(500, 400);  // empty canvas: the drag reaches slot 0 with this report
    EXPECT_EQ(reports(), (Reports{"LEVEL_CHANGE", "PRESS_ON_LEVEL"}));
    EXPECT_EQ(bench().changesTaken(), 2);
    slot = ClassSetDataGame::getXMLLevelFromShara(0);
    auto written = slot->root().firstChild("jopa").firstChild("bodies").children("body");
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[2].attribute("x"), "150");  // the pressed box became the topmost of its place
    EXPECT_EQ(ClassSetDataGame::tekLevel, 0);
    EXPECT_EQ(canvas().getSelectedTelo(), nullptr);  // a band of no size caught nothing
}

TEST_F(Canvas, AnArrowHeldFifteenFramesMovesSixPixelsAndItsReleaseReportsOnce) {
    openBoxes();
    click(200, 200);
    auto box = canvas().getSelectedTelo();
    ASSERT_TRUE(box);
    bench().clearReports();
    hold(ClassKeys::KEY_RIGHT, 15);
    EXPECT_DOUBLE_EQ(box->x(), 206);
    EXPECT_EQ(count("TELO_VYBRANO"), 6);
    EXPECT_EQ(count("LEVEL_CHANGE"), 0);
    keyUp(ClassKeys::KEY_RIGHT);
    EXPECT_EQ(count("LEVEL_CHANGE"), 1);
    EXPECT_EQ(bench().lastTaken()->root().firstChild("jopa").firstChild("bodies").children("body")[2].attribute("x"), "206");
    steps(3);
    EXPECT_EQ(count("LEVEL_CHANGE"), 1);
}

TEST_F(Canvas, TwoArrowsHeldMoveTheFirstAtOnceAndBothFromTheSixthFrame) {
    openBoxes();
    click(200, 200);
    auto box = canvas().getSelectedTelo();
    runtime().queueKeyDown(ClassKeys::KEY_LEFT);
    runtime().queueKeyDown(ClassKeys::KEY_UP);
    steps(1);
    EXPECT_DOUBLE_EQ(box->x(), 199);
    EXPECT_DOUBLE_EQ(box->y(), 200);
    steps(4);
    EXPECT_DOUBLE_EQ(box->x(), 199);
    steps(1);
    EXPECT_DOUBLE_EQ(box->x(), 198);
    EXPECT_DOUBLE_EQ(box->y(), 199);
    steps(1);
    EXPECT_DOUBLE_EQ(box->x(), 197);
    EXPECT_DOUBLE_EQ(box->y(), 198);
}

TEST_F(Canvas, ArrowsWithNothingSelectedMoveNothingButTheirReleaseReports) {
    openBoxes();
    hold(ClassKeys::KEY_DOWN, 12);
    EXPECT_EQ(count("TELO_VYBRANO"), 0);
    keyUp(ClassKeys::KEY_DOWN);
    EXPECT_EQ(reports(), (Reports{"LEVEL_CHANGE"}));
    EXPECT_DOUBLE_EQ(body("t_box")->y(), 200);
}

TEST_F(Canvas, TheWheelScrollsTheLevelBetweenZeroAndOneHundredFifty) {
    openBoxes();
    canvas().setY(140);
    wheel(500, 400, 3);
    EXPECT_DOUBLE_EQ(canvas().y(), 150);
    canvas().setY(0);
    wheel(500, 400, -3);
    EXPECT_DOUBLE_EQ(canvas().y(), 0);
    wheel(500, 400, 2);
    EXPECT_DOUBLE_EQ(canvas().y(), 10);
    click(500, 400);
    EXPECT_EQ(bench().lastTaken()->root().firstChild("jopa").attribute("yL"), "10");
}

TEST_F(Canvas, APressWithAltDragsACopyAndTheSourceStays) {
    openBoxes();
    click(200, 200);  // selected: its opacity pulses
    steps(10);
    auto source = body("t_box", 1);
    EXPECT_LT(source->alpha(), 1);
    runtime().queueKeyDown(ClassKeys::KEY_ALT);
    drag({200, 200}, {240, 260});
    runtime().queueKeyUp(ClassKeys::KEY_ALT);
    steps(1);
    EXPECT_EQ(bodies().size(), 4u);
    EXPECT_DOUBLE_EQ(source->x(), 200);
    EXPECT_DOUBLE_EQ(source->alpha(), 1);
    auto copy = canvas().getSelectedTelo();
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->className(), "t_box");
    EXPECT_DOUBLE_EQ(copy->x(), 240);
    EXPECT_DOUBLE_EQ(copy->y(), 260);
    EXPECT_NEAR(copy->width(), 30, 1e-9);
    EXPECT_TRUE(std::isnan(number(*copy, "density")) == std::isnan(number(*source, "density")));
}

TEST_F(Canvas, ACopiedGlassHasNoStrengthUntilThePanelSetsOne) {
    openBoxes();
    runtime().queueKeyDown(ClassKeys::KEY_C);
    drag({300, 200}, {400, 300});
    runtime().queueKeyUp(ClassKeys::KEY_C);
    steps(1);
    auto copy = canvas().getSelectedTelo();
    ASSERT_EQ(copy->className(), "t_stak");
    EXPECT_FALSE(copy->hasProperty("strength"));
    EXPECT_EQ(number(*copy, "density"), 1);
    click(600, 420);
    auto written = bench().lastTaken()->root().firstChild("jopa").firstChild("bodies").children("body");
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[2].attribute("strength"), "4");
    EXPECT_FALSE(written[3].hasAttribute("strength"));
    EXPECT_EQ(written[3].attribute("x"), "400");
}

TEST_F(Canvas, APressedBodyBecomesTheTopmostOfItsPlaceBelowTheJoints) {
    open(level(R"(<body name="t_joint" x="400" y="300" width="12" height="12"/><body name="t_box" x="100" y="200" width="30" height="30"/>)"
               R"(<body name="t_stak" x="200" y="200" width="30" height="40"/><body name="t_revolute" x="500" y="300" width="20" height="20"/>)"));
    EXPECT_EQ(bodyNames(), (std::vector<std::string>{"t_joint", "t_box", "t_stak", "t_revolute"}));  // as read
    click(100, 200);
    EXPECT_EQ(bodyNames(), (std::vector<std::string>{"t_stak", "t_box", "t_joint", "t_revolute"}));
}

TEST_F(Canvas, DeleteWhileDraggingRemovesTheBodyAndIsRecordedAtOnce) {
    openBoxes();
    press(300, 200);
    move(320, 220);
    int taken = bench().changesTaken();
    keyDown(ClassKeys::KEY_DEL);
    EXPECT_EQ(bodies().size(), 2u);
    EXPECT_EQ(bench().changesTaken(), taken + 1);
    EXPECT_EQ(bench().lastTaken()->root().firstChild("jopa").firstChild("bodies").children("body").size(), 2u);
    EXPECT_EQ(canvas().getSelectedTelo(), nullptr);
    keyUp(ClassKeys::KEY_DEL);
    release(330, 230);
    EXPECT_EQ(bodies().size(), 2u);
}

TEST_F(Canvas, SpaceStopsTheCanvasAndAsksForATestIandEAskForTheirWindows) {
    openBoxes();
    keyDown(ClassKeys::KEY_I);
    keyUp(ClassKeys::KEY_I);
    keyDown(ClassKeys::KEY_E);
    keyUp(ClassKeys::KEY_E);
    EXPECT_EQ(reports(), (Reports{"START_IMPORT", "SHOW_CODELEVEL"}));
    bench().clearReports();
    keyDown(ClassKeys::KEY_SPACE);
    EXPECT_EQ(reports(), (Reports{"TEST"}));
    EXPECT_TRUE(canvas().isStopAll);
    steps(5);  // stopped: no more keys are read
    EXPECT_EQ(reports(), (Reports{"TEST"}));
}

// Typing into a panel field never acts on the canvas: Delete, the arrows and Space belong to the
// field while it has the keyboard focus, and to the canvas again once a press gives it back.
TEST_F(Canvas, KeysTypedIntoAPanelFieldDoNotActOnTheCanvas) {
    open(level(R"(<body name="t_box" x="100" y="200" width="30" height="30"/><body name="t_stak" x="200" y="200" width="30" height="40"/>)",
               R"(xKonstruktor="380" yKonstruktor="170")"));
    click(100, 200);
    auto box = canvas().getSelectedTelo();
    ASSERT_EQ(box, body("t_box"));
    auto field = part<rt::NumericStepper>("xShape")->textField();
    click(middle(*field));
    ASSERT_EQ(runtime().stage().focus(), field.get());
    bench().clearReports();
    for (std::uint32_t key : {ClassKeys::KEY_DEL, ClassKeys::KEY_LEFT, ClassKeys::KEY_SPACE, ClassKeys::KEY_E, ClassKeys::KEY_C}) {
        keyDown(key);
        steps(12);
        keyUp(key);
    }
    EXPECT_EQ(bodies().size(), 2u);
    EXPECT_DOUBLE_EQ(box->x(), 100);
    EXPECT_FALSE(canvas().isStopAll);
    EXPECT_EQ(count("TEST"), 0);
    EXPECT_EQ(count("SHOW_CODELEVEL"), 0);
    EXPECT_EQ(count("TELO_VYBRANO"), 0);

    click(100, 200);  // back on the canvas
    EXPECT_EQ(runtime().stage().focus(), nullptr);
    keyDown(ClassKeys::KEY_DEL);
    keyUp(ClassKeys::KEY_DEL);
    EXPECT_EQ(bodies().size(), 1u);
}

TEST_F(Canvas, WithCOrCtrlHeldTheCopyMarkerFollowsFifteenPixelsAboveThePointer) {
    openBoxes();
    canvas().setY(40);
    move(300, 300);
    keyDown(ClassKeys::KEY_CTRL);
    move(320, 310);
    auto marker = std::dynamic_pointer_cast<rt::TextField>(canvas().getChildAt(canvas().numChildren() - 1));
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->text(), " + ");
    rt::Point p = canvas().localToGlobal({marker->x(), marker->y()});
    EXPECT_DOUBLE_EQ(p.x, 320);
    EXPECT_DOUBLE_EQ(p.y, 295);
    keyUp(ClassKeys::KEY_CTRL);
    EXPECT_EQ(marker->parent(), nullptr);
}

TEST_F(Canvas, TheHoverLightsOneBodyAtATime) {
    openBoxes();
    move(100, 200);
    auto a = body("t_box"), b = body("t_box", 1);
    EXPECT_TRUE(ClassLevel::isLight(*a));
    ASSERT_EQ(a->filters().size(), 1u);
    auto glow = std::get<rt::GlowFilter>(a->filters()[0]);
    EXPECT_EQ(glow.color, 0xFFFFFFu);
    EXPECT_EQ(glow.blurX, 3);
    EXPECT_EQ(glow.strength, 3);
    move(200, 200);  // the lit one goes out first; the lock is free from the next move on
    EXPECT_FALSE(ClassLevel::isLight(*a));
    EXPECT_FALSE(ClassLevel::isLight(*b));
    move(201, 200);
    EXPECT_TRUE(ClassLevel::isLight(*b));
    move(500, 420);
    EXPECT_FALSE(ClassLevel::isLight(*b));
    EXPECT_TRUE(a->filters().empty());
}

TEST_F(Canvas, ClearKeepsOnlyTheBodiesNamedTBRam) {
    openBoxes();
    auto ram = ClassMath::getCopyMovie(kestrune::swfMoviesGame, "t_box");
    ram->setSymbolName("t_bRam1");  // no art of that name in this game: a clip under it stands in
    canvas().bodyLayer()->addChild(ram);
    canvas().clearAll();
    EXPECT_EQ(bodyNames(), (std::vector<std::string>{"t_bRam1"}));
    EXPECT_EQ(reports(), (Reports{"LEVEL_CHANGE"}));
}

TEST_F(Canvas, TheMoveLevelModeDragsTheWholeCanvas) {
    openBoxes();
    canvas().setModeMoveL(true);
    drag({400, 400}, {430, 380});
    EXPECT_DOUBLE_EQ(canvas().x(), 30);
    EXPECT_DOUBLE_EQ(canvas().y(), -20);
    EXPECT_EQ(canvas().getSelectedTelo(), nullptr);
    EXPECT_EQ(count("PRESS_ON_LEVEL"), 0);
    canvas().setModeMoveL(false);
    click(600, 430);
    auto jopa = bench().lastTaken()->root().firstChild("jopa");
    EXPECT_EQ(jopa.attribute("xL"), "30");
    EXPECT_EQ(jopa.attribute("yL"), "-20");
    EXPECT_EQ(jopa.firstChild("bodies").firstChild("body").attribute("x"), "100");  // bodies keep their level positions
}

// The editor screen tears canvas and panel down from inside their own reports (a test play asked
// with Space while a body is still held, an undo): what was running ends without a trace.
TEST_F(Canvas, TearingDownInTheMiddleOfADragLeavesNothingRunning) {
    openBoxes();
    bool rebuilt = false;
    canvas().addEventListener(ClassLevel::TEST, [&](rt::Event&) {
        if (rebuilt) return;
        rebuilt = true;
        bench().rebuild();
    });
    press(100, 200);
    move(120, 220);
    keyDown(ClassKeys::KEY_SPACE);
    ASSERT_TRUE(rebuilt);
    keyUp(ClassKeys::KEY_SPACE);
    bench().clearReports();
    move(140, 240);
    release(140, 240);
    steps(3);
    EXPECT_TRUE(reports().empty()) << reports().front();
    EXPECT_DOUBLE_EQ(body("t_box")->x(), 100);  // the new canvas, read again from slot 0
    EXPECT_FALSE(canvas().isStopAll);

    // A band cut short the same way.
    press(400, 100);  // a band starts
    move(450, 150);
    bench().rebuild();
    move(460, 160);
    release(460, 160);
    EXPECT_FALSE(canvas().severalMovie());
    EXPECT_EQ(bodies().size(), 3u);
}
