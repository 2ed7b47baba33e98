// The core queue of the play screen: letters to cores, the row of pictures, lighting and handing out.
#include <algorithm>
#include <string>

#include "src/PlayLevels/rats/cores/ClassCoreBomb.h"
#include "src/PlayLevels/rats/cores/ClassCoreChees.h"
#include "src/PlayLevels/rats/cores/ClassCoreGaz.h"
#include "src/PlayLevels/rats/cores/ClassCoreStown.h"
#include "src/PlayLevels/rats/cores/ClassCoreZaraza.h"
#include "src/Tela/ClassControlCores.h"
#include "support/GameFixture.h"
#include "support/LevelObjects.h"

namespace {

class CoreQueue : public GameFixture, protected LevelObjects {
protected:
    // Plays a level of a floor, a crossbow and a rat with these settings; its queue.
    std::shared_ptr<ClassControlCores> playWithSetting(const std::string& setting) {
        playDocument(document(bodies(body("t_pol", 345, 440, 700, 40) + body("arb", 70, 380, 70, 60) +
                                     body("ratrat", 600, 405, 40, 30, "density=\"1\"")) +
                              setting));
        return ClassControlCores::getInstance();
    }
    static char letter(const std::shared_ptr<ClassBaseBody>& core) {
        if (std::dynamic_pointer_cast<ClassCoreStown>(core)) return 's';
        if (std::dynamic_pointer_cast<ClassCoreBomb>(core)) return 'b';
        if (std::dynamic_pointer_cast<ClassCoreGaz>(core)) return 'g';
        if (std::dynamic_pointer_cast<ClassCoreChees>(core)) return 'c';
        if (std::dynamic_pointer_cast<ClassCoreZaraza>(core)) return 'z';
        return '?';
    }
    static std::string letters(const ClassControlCores& queue) {
        std::string s;
        for (auto& c : queue.arrObjectCores) s += letter(c);
        return s;
    }
};

}  // namespace

TEST_F(CoreQueue, LettersOfTheFirstListMakeCoresInOrderAndOthersAreSkipped) {
    auto queue = playWithSetting("<setting><core list=\"ssgB zx?c\"/><core list=\"bbb\"/></setting>");
    EXPECT_EQ(letters(*queue), "ssgzc");
    // Registered bodies from the start, without engine bodies.
    for (auto& c : queue->arrObjectCores) {
        EXPECT_EQ(c->body, nullptr);
        EXPECT_NE(std::find(ClassBaseBody::arrObject.begin(), ClassBaseBody::arrObject.end(), c), ClassBaseBody::arrObject.end());
    }
    EXPECT_FALSE(queue->movie->visible()) << "the plate is hidden once cores are queued";
    // The row: from x = 25, scale 1.3, each after the previous one's width plus 3.
    double x = 25;
    for (auto& c : queue->arrObjectCores) {
        EXPECT_NEAR(c->x(), x, 1e-9);
        EXPECT_EQ(c->y(), 20);
        EXPECT_EQ(c->scaleX(), 1.3);
        x += c->width() + 3;
    }
}

TEST_F(CoreQueue, LightingAndHandingOut) {
    auto queue = playWithSetting("<setting><core list=\"sgb\"/></setting>");
    frames(1);
    queue->showNext();
    auto first = queue->getNextClassCore();
    EXPECT_EQ(first->scaleX(), 1.6);
    EXPECT_TRUE(first->isLight);
    queue->returnLight();
    EXPECT_EQ(first->scaleX(), 1.3);
    EXPECT_TRUE(first->filters().empty());

    auto copy = queue->getMovieCurrentBomb();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, first->movie);

    auto shot = queue->getNextObjectCore();
    EXPECT_EQ(shot, first);
    EXPECT_EQ(shot->parent(), nullptr);
    EXPECT_EQ(queue->getCurCountCores(), 2);
    EXPECT_EQ(queue->arrObjectCores[0]->x(), 25);  // the row moved left
    auto second = queue->getNextObjectCore();
    auto third = queue->getNextObjectCore();
    EXPECT_EQ(letter(second), 'g');
    EXPECT_EQ(letter(third), 'b');
    EXPECT_EQ(queue->getNextObjectCore(), nullptr);
    queue->showNext();
    queue->returnLight();
    // Handed out, they are the launcher's to fire; never fired, they are destroyed here.
    for (auto& c : {shot, second, third}) c->destroy();
}

TEST_F(CoreQueue, NoSettingGivesAnEmptyQueueWithItsPlateShown) {
    auto queue = playWithSetting("");
    EXPECT_EQ(queue->getCurCountCores(), 0);
    EXPECT_TRUE(queue->movie->visible());
    EXPECT_EQ(ClassControlCores::getInstance(), queue) << "one queue per level";
    queue->destroy();
    EXPECT_NE(ClassControlCores::getInstance(), queue) << "a new one after destroy";
}
