// The core queue: letters to cores, the row of pictures, lighting and handing out.
#include "game/play/PlayFixture.h"

#include "src/Tela/ClassBox.h"
#include "src/Tela/ClassControlCores.h"

namespace {
class QueueFixture : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        for (char c : std::string("sbgcz"))
            ClassControlCores::setCoreMaker(c, [c] {
                auto core = ClassBaseGameObject::create<ClassBox>("t_box");
                core->setName(std::string(1, c));
                return core;
            });
    }
    void TearDown() override {
        if (auto q = queue) q->destroy();
        for (char c : std::string("sbgcz")) ClassControlCores::setCoreMaker(c, nullptr);
        PlayFixture::TearDown();
    }
    std::shared_ptr<ClassControlCores> makeQueue(const std::string& setting) {
        build(setting);
        queue = ClassControlCores::getInstance();
        ClassLayers::spriteForShowCores->addChild(queue);
        queue->init();
        return queue;
    }
    std::string letters() const {
        std::string s;
        for (auto& c : queue->arrObjectCores) s += c->name();
        return s;
    }
    std::shared_ptr<ClassControlCores> queue;
};
}  // namespace

TEST_F(QueueFixture, LettersMakeCoresInOrderAndOthersAreSkipped) {
    makeQueue("<setting><core list=\"ssgB zx?c\"/><core list=\"bbb\"/></setting>");
    EXPECT_EQ(letters(), "ssgzc");
    EXPECT_EQ(ClassBaseBody::arrObject.size(), 5u);  // registered bodies from the start, without engine bodies
    EXPECT_EQ(queue->arrObjectCores[0]->body, nullptr);
    EXPECT_FALSE(queue->movie->visible());
    // The row: from x = 25, scale 1.3, each after the previous one's width plus 3.
    double x = 25;
    for (auto& c : queue->arrObjectCores) {
        EXPECT_NEAR(c->x(), x, 1e-9);
        EXPECT_EQ(c->y(), 20);
        EXPECT_EQ(c->scaleX(), 1.3);
        x += c->width() + 3;
    }
}

TEST_F(QueueFixture, LightingAndHandingOut) {
    makeQueue("<setting><core list=\"sgb\"/></setting>");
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
    // Fired cores belong to the level, which destroys them with itself.
    ClassBaseLevel::arrNewObjectGame.push_back(shot);
    ClassBaseLevel::arrNewObjectGame.push_back(queue->getNextObjectCore());
    ClassBaseLevel::arrNewObjectGame.push_back(queue->getNextObjectCore());
    EXPECT_EQ(queue->getNextObjectCore(), nullptr);
    queue->showNext();
    queue->returnLight();
}

TEST_F(QueueFixture, NoSettingOrNoCoreGivesAnEmptyQueue) {
    makeQueue("");
    EXPECT_EQ(queue->getCurCountCores(), 0);
    EXPECT_TRUE(queue->movie->visible());
    queue->destroy();
    queue = nullptr;
    EXPECT_NE(ClassControlCores::getInstance(), nullptr);  // a new one after destroy
    ClassControlCores::getInstance()->destroy();
}
