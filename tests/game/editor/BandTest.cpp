// The rubber band: its rectangle between the press point and the pointer, the 5 px grid of shape
// tests that decides which bodies it gathers, the group it forms, and the group moved, copied,
// nudged, deleted and released.
#include <cmath>

#include "EditorFixture.h"
#include "src/EditorLevels/ClassCopySeveralMovie.h"

namespace {

class Band : public EditorFixture {
protected:
    // A tiny disc: a joint marker scaled to 2 px, covering one pixel around its centre.
    static std::string dot(double x, double y) {
        return "<body name=\"t_joint\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + R"(" width="2" height="2"/>)";
    }
    std::shared_ptr<rt::DisplayObjectContainer> group() {
        auto g = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(canvas().getSelectedTelo());
        return g && ClassDoLevel::ownName(*g) == ClassCopySeveralMovie::GROUP ? g : nullptr;
    }
    int members() {
        int n = 0;
        if (auto g = group())
            for (const auto& c : g->children()) n += ClassDoLevel::ownName(*c) != ClassCopySeveralMovie::RECTANGLE;
        return n;
    }
    std::vector<rt::XmlElement> takenBodies() { return bench().lastTaken()->root().firstChild("jopa").firstChild("bodies").children("body"); }
    void openTwoBoxes() {
        open(level(R"(<body name="t_box" x="200" y="200" width="30" height="30"/><body name="t_stak" x="260" y="200" width="30" height="40"/>)"
                   R"(<body name="t_box" x="500" y="300" width="30" height="30"/>)"));
    }
};

}  // namespace

TEST_F(Band, TheRectangleSpansThePressPointAndThePointer) {
    openTwoBoxes();
    canvas().setY(20);
    press(100, 100);
    move(80, 120);
    move(60, 140);
    auto band = canvas().severalMovie();
    ASSERT_TRUE(band);
    auto rect = band->rectangle();
    ASSERT_TRUE(rect);
    rt::Rectangle r = rect->getBounds(&runtime().stage());
    EXPECT_NEAR(r.x, 60, 1e-9);
    EXPECT_NEAR(r.y, 100, 1e-9);
    EXPECT_NEAR(r.width, 40, 1e-9);
    EXPECT_NEAR(r.height, 40, 1e-9);
    EXPECT_NEAR(rect->y(), 80, 1e-9);  // in the canvas's own coordinates
    EXPECT_EQ(std::string(ClassCopySeveralMovie::MOUSE_UP), "");
    int ends = 0;
    band->addEventListener("", [&](rt::Event&) { ++ends; });
    release(60, 140);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(canvas().getSelectedTelo(), nullptr);  // nothing caught
    EXPECT_FALSE(canvas().severalMovie());
}

TEST_F(Band, APressAndReleaseWithoutMovingSelectsNothing) {
    openTwoBoxes();
    click(400, 100);
    EXPECT_FALSE(canvas().isSelectSeveralTels);
    EXPECT_EQ(canvas().getSelectedTelo(), nullptr);
    EXPECT_FALSE(canvas().severalMovie());
    EXPECT_EQ(bodies().size(), 3u);
}

// Columns start at the band's exact left edge, rows at its top edge cut to a whole pixel, and a
// body counts only where its shape covers a grid point.
TEST_F(Band, TheGridCatchesWhatCoversAPointOfIt) {
    struct Case {
        double x, y;       // the dot's centre
        double left, top;  // the band's press point; it reaches to (left + 4, top + 50)
        bool caught;
        const char* why;
    };
    const Case cases[] = {
        {100, 130, 100, 100, true, "on the only column"},
        {102.5, 130, 100, 100, false, "inside a 4 px band but off its single column"},
        {99.5, 130, 100.7, 100, false, "columns start at the exact left edge, not at 100"},
        {99.9, 130, 100.7, 100, true, "reaching the left edge"},
        {100, 109.6, 100, 110.7, true, "rows start at the top edge cut to 110"},
        {100, 161, 100, 110, false, "below the last row"},
    };
    for (const Case& c : cases) {
        open(level(dot(c.x, c.y) + R"(<body name="t_box" x="500" y="300" width="30" height="30"/>)"));
        drag({c.left, c.top}, {c.left + 4, c.top + 50}, 2);
        EXPECT_EQ(canvas().isSelectSeveralTels, c.caught) << c.why;
        EXPECT_EQ(members(), c.caught ? 1 : 0) << c.why;
    }
}

TEST_F(Band, ATransparentCornerOfABodyDoesNotCount) {
    // The pivot's bounds reach the band, its drawing does not: only a shape test at grid points catches.
    open(level(R"(<body name="t_revolute" x="200" y="200" width="20" height="20"/>)"));
    drag({208, 208}, {230, 230}, 2);  // inside the disc's bounding box, outside the disc
    EXPECT_FALSE(canvas().isSelectSeveralTels);
    drag({230, 230}, {204, 204}, 2);  // drawn from the other corner, so the press misses the pivot
    EXPECT_TRUE(canvas().isSelectSeveralTels);
}

TEST_F(Band, AGroupMovesAsOneAndIsRecordedAtTheNextReport) {
    openTwoBoxes();
    canvas().setY(30);
    drag({150, 120}, {300, 260});
    ASSERT_TRUE(canvas().isSelectSeveralTels);
    EXPECT_EQ(members(), 2);
    int taken = bench().changesTaken();
    drag({200, 230}, {250, 260});  // the group, 50 right and 30 down
    EXPECT_EQ(bench().changesTaken(), taken);  // the release's report is ignored
    ASSERT_TRUE(canvas().isSelectSeveralTels);
    auto g = group();
    ASSERT_TRUE(g);
    EXPECT_EQ(members(), 2);
    // The rectangle is still drawn around the grouped bodies, the canvas scrolled down or not.
    rt::Rectangle around = canvas().severalMovie()->rectangle()->getBounds(&runtime().stage());
    for (const auto& m : g->children()) {
        if (ClassDoLevel::ownName(*m) == ClassCopySeveralMovie::RECTANGLE) continue;
        rt::Point p = onScreen(*m);
        EXPECT_TRUE(around.contains(p.x, p.y)) << m->className() << " at " << p.x << "," << p.y;
    }
    click(600, 100);  // empty canvas: the group is released for good and the move reported
    EXPECT_FALSE(canvas().isSelectSeveralTels);
    auto b = takenBodies();
    ASSERT_EQ(b.size(), 3u);
    // Each release brings the members back topmost first: two releases, the first order again.
    EXPECT_EQ(b[1].attribute("name"), "t_box");
    EXPECT_EQ(b[1].attribute("x"), "250");
    EXPECT_EQ(b[1].attribute("y"), "230");
    EXPECT_EQ(b[2].attribute("name"), "t_stak");
    EXPECT_EQ(b[2].attribute("x"), "310");
    EXPECT_EQ(b[0].attribute("x"), "500");
}

TEST_F(Band, ArrowsMoveTheGroupAndItsReleaseReportsEveryBodyOnItsOwn) {
    openTwoBoxes();
    drag({150, 150}, {300, 260});
    ASSERT_TRUE(canvas().isSelectSeveralTels);
    keyDown(ClassKeys::KEY_UP);
    keyUp(ClassKeys::KEY_UP);
    EXPECT_TRUE(canvas().isSelectSeveralTels);
    EXPECT_EQ(members(), 2);
    auto b = takenBodies();
    ASSERT_EQ(b.size(), 3u);
    for (const auto& e : b) EXPECT_NE(e.attribute("name"), "");
    EXPECT_EQ(b[1].attribute("y"), "199");
    EXPECT_EQ(b[2].attribute("y"), "199");
}

TEST_F(Band, ACopyOfTheGroupIsDraggedAndTheOriginalsStay) {
    openTwoBoxes();
    drag({150, 150}, {300, 260});
    runtime().queueKeyDown(ClassKeys::KEY_CTRL);
    drag({200, 200}, {200, 320});
    runtime().queueKeyUp(ClassKeys::KEY_CTRL);
    steps(1);
    EXPECT_EQ(bodies().size(), 4u);  // the three bodies and the group of the two copies
    EXPECT_TRUE(canvas().isSelectSeveralTels);
    EXPECT_EQ(members(), 2);
    EXPECT_DOUBLE_EQ(body("t_box", 1)->y(), 200);
    click(600, 100);
    auto b = takenBodies();
    ASSERT_EQ(b.size(), 5u);
    int moved = 0;
    for (const auto& e : b) moved += e.attribute("y") == "320";
    EXPECT_EQ(moved, 2);
}

TEST_F(Band, DeleteRemovesTheWholeGroupWithOneReport) {
    openTwoBoxes();
    drag({150, 150}, {300, 260});
    bench().clearReports();
    keyDown(ClassKeys::KEY_DEL);
    keyUp(ClassKeys::KEY_DEL);
    EXPECT_EQ(bodyNames(), (std::vector<std::string>{"t_box"}));
    EXPECT_EQ(count("LEVEL_CHANGE"), 1);
    EXPECT_EQ(count("PRESS_ON_LEVEL"), 1);
    EXPECT_FALSE(canvas().isSelectSeveralTels);
    EXPECT_EQ(takenBodies().size(), 1u);
}

TEST_F(Band, ReleasingAGroupOfTwoPutsTheUpperOneUnder) {
    open(level(R"(<body name="t_box" x="200" y="200" width="30" height="30"/><body name="t_box" x="210" y="250" width="30" height="30"/>)"));
    auto a = body("t_box"), b = body("t_box", 1);
    drag({150, 150}, {300, 300});
    ASSERT_EQ(members(), 2);
    canvas().unloadMovieFromSeleralMovie();
    EXPECT_EQ(body("t_box"), b);
    EXPECT_EQ(body("t_box", 1), a);
}
