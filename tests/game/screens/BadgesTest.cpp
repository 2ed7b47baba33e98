// The badge machinery on a table of our own (the game ships with none).
#include "ScreensFixture.h"

#include "runtime/display/TextField.h"
#include "src/Badges/ClassBaseBadge.h"
#include "src/Badges/ClassControllBadges.h"
#include "src/Badges/ClassDisplayBadges.h"
#include "src/Badges/ClassShowBadges.h"
#include "src/shell/ClassInformGame.h"

namespace {

MissionRow mission(const char* event, int target, int level) { return MissionRow{event, 0, target, level, false}; }

class Badges : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        startProgram();
        screen = std::make_shared<rt::Sprite>();
        runtime().stage().addChild(screen);
    }
    void TearDown() override {
        if (tracker) tracker->destroy();
        tracker.reset();
        ClassInformGame::arrBadges.clear();
        runtime().stage().removeChild(screen.get());
        ScreensFixture::TearDown();
    }
    void table(std::vector<BadgeRow> rows) {
        ClassInformGame::arrBadges = std::move(rows);
        tracker = std::make_shared<ClassControllBadges>(screen);
        tracker->addEventListener(ClassControllBadges::OPEN_BADGE, [this](rt::Event&) { ++opened; });
    }
    ClassBaseBadge& badge(int i) { return *tracker->arrObjectBadges.at(i); }
    std::shared_ptr<rt::Sprite> screen;
    std::shared_ptr<ClassControllBadges> tracker;
    int opened = 0;
};

}  // namespace

TEST(BadgeRules, DoneRuleByValue) {
    struct Case {
        int value, target, reports;
        bool done;
    };
    for (Case c : {Case{-1, 5, 1, true}, Case{7, 5, 1, true}, Case{3, 5, 1, false}, Case{0, 2, 1, true},
                   Case{0, 2, 2, true}, Case{0, 2, 3, false}}) {
        // A second, unmet mission keeps the badge closed, so every report counts.
        ClassBaseBadge b(1, "n", {mission("EVENT_X", c.target, 4), mission("EVENT_NEVER", 1, -1)}, "t");
        for (int k = 0; k < c.reports; ++k) b.setEvent("EVENT_X", 4, c.value);
        EXPECT_EQ(b.arrMission[0].done, c.done) << c.value << " " << c.target << " " << c.reports;
        EXPECT_EQ(b.arrMission[0].counter, c.reports);
    }
    // A later, lower value undoes a threshold mission; the wrong level or event never counts.
    ClassBaseBadge b(1, "n", {mission("EVENT_X", 5, 4), mission("EVENT_Y", 1, -1)}, "t");
    b.setEvent("EVENT_X", 4, 9);
    b.setEvent("EVENT_X", 4, 2);
    EXPECT_FALSE(b.arrMission[0].done);
    b.setEvent("EVENT_Y", 4, -1);
    b.setEvent("EVENT_X", -1, 9);
    EXPECT_EQ(b.arrMission[1].counter, 0);
    EXPECT_EQ(b.arrMission[0].counter, 2);
    // No missions: open on the first report of anything.
    ClassBaseBadge empty(2, "n", {}, "t");
    empty.setEvent("ANY", -1);
    EXPECT_TRUE(empty.isOpen);
}

TEST_F(Badges, OpeningSavesAnnouncesOnceAndQueuesPlates) {
    table({{1, "first", {mission(ClassInformGame::EVENT_GAMEOVER, 0, -1)}, "The end"},
           {2, "second", {mission(ClassInformGame::EVENT_GAMEOVER, 0, -1)}, "Also the end"},
           {3, "third", {mission(ClassInformGame::EVENT_LEVEL_COMPLETED, 1, 7)}, "Level seven"}});
    // Construction writes every record.
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(ClassSetDataGame::loadDataBadge(n));
    tracker->updateBadges(-1, ClassInformGame::EVENT_GAMEOVER, -1);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(badge(0).isOpen && badge(1).isOpen);
    EXPECT_FALSE(badge(2).isOpen);
    auto record = ClassSetDataGame::loadDataBadge(1);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->isOpen && record->wasShown);
    tracker->updateBadges(-1, ClassInformGame::EVENT_GAMEOVER, -1);
    EXPECT_EQ(opened, 2) << "announced once";

    // Two plates, one after the other. Each fades from the frame after it comes: 50 frames up by
    // 0.06 until above 3, then 43 down by 0.07 until below 0; it goes on the 93rd.
    auto& queue = *tracker->displayBadges;
    steps(1);
    ASSERT_TRUE(queue.movieFon);
    auto first = queue.movieFon;
    EXPECT_EQ(first->parent(), screen.get());
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(first->getChildByName("textAch"))->text(), "The end");
    int frames = 0;
    while (queue.movieFon == first && frames < 200) steps(1), ++frames;
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(frames, 93);
    steps(1);
    ASSERT_TRUE(queue.movieFon);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(queue.movieFon->getChildByName("textAch"))->text(), "Also the end");
}

TEST_F(Badges, LevelTiedCountsCoverOneAttemptAndRecordsCarryTheRest) {
    table({{1, "n", {mission(ClassInformGame::EVENT_LEVEL_COMPLETED, 2, 7), mission("EVENT_MAKESHOT", 3, -1)}, "t"}});
    tracker->updateBadges(7, ClassInformGame::EVENT_LEVEL_COMPLETED, 0);
    tracker->updateBadges(-1, "EVENT_MAKESHOT", 1);  // below its threshold of 3
    EXPECT_EQ(badge(0).arrMission[0].counter, 1);
    tracker->destroy();
    // The next screen's tracker starts the level-tied mission again and keeps the other.
    table(ClassInformGame::arrBadges);
    EXPECT_EQ(badge(0).arrMission[0].counter, 0);
    EXPECT_FALSE(badge(0).arrMission[0].done);
    EXPECT_EQ(badge(0).arrMission[1].counter, 1);
    tracker->updateBadges(-1, "EVENT_MAKESHOT", 3);
    EXPECT_FALSE(badge(0).isOpen);
    tracker->updateBadges(7, ClassInformGame::EVENT_LEVEL_COMPLETED, 0);
    EXPECT_TRUE(badge(0).isOpen);
    EXPECT_EQ(opened, 1);
}

TEST_F(Badges, TheScreenShowsFifteenPlatesOpenOrClosed) {
    std::vector<std::optional<BadgeRecord>> records(15);
    records[0] = BadgeRecord{{}, true, "Open one", true};
    records[4] = BadgeRecord{{}, false, "Closed one", false};
    auto page = std::make_shared<ClassShowBadges>(records);
    runtime().stage().addChild(page);
    std::vector<std::shared_ptr<rt::MovieClip>> plates;
    for (const auto& c : page->movie->children())
        if (c->className() == "fon_badge") plates.push_back(std::static_pointer_cast<rt::MovieClip>(c));
    ASSERT_EQ(plates.size(), 15u);
    // Inserted at index 1 each: the first plate ends on top, the last just above the backdrop.
    auto firstPlate = plates.back();
    EXPECT_DOUBLE_EQ(firstPlate->x(), 30);
    EXPECT_DOUBLE_EQ(firstPlate->y(), 70);
    EXPECT_EQ(firstPlate->currentFrame(), 1);
    EXPECT_EQ(firstPlate->getChild<rt::MovieClip>("pic")->currentFrame(), 1);
    auto lastPlate = plates.front();
    EXPECT_DOUBLE_EQ(lastPlate->y(), 370);
    EXPECT_EQ(lastPlate->currentFrame(), 2);
    EXPECT_EQ(plates[plates.size() - 5]->currentFrame(), 2);
    page->destroy();
    runtime().stage().removeChild(page.get());
}
