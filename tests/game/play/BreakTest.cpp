// Breakable bodies: thresholds, cracks, shards and their hand-off to the level.
#include "game/play/PlayFixture.h"

#include "src/PlayLevels/BaseLevels/ClassContactFilter.h"
#include "src/Tela/ClassMultiShape.h"
#include "src/Tela/ClassOscolok.h"

namespace {

class Glass : public ClassMultiShape {
public:
    using ClassMultiShape::ClassMultiShape;
    void construct() override {
        ClassMultiShape::construct();
        // The threshold of 10 is what the impulses in these tests are measured against: above 5 an
        // intact body cracks, above 10 it breaks.
        setDestroy(true, 10, true);
    }
};

// Calls the post-solve hook directly with a single contact point, so the impulse is exact and no
// engine step is involved. Partner and contact are null.
void hit(ClassDestroyTelo& body, float impulse) {
    b2ContactImpulse i{};
    i.normalImpulses[0] = impulse;
    i.count = 1;
    body.setPostSolveContact(nullptr, nullptr, &i);
}

// Places a glass as a level would: position first, then init, then the list of game objects that
// the level walks on each step. Without that last entry the body would get no updates.
std::shared_ptr<Glass> placeGlass(TestLevel& level, double x = 300, double y = 200) {
    auto g = ClassBaseGameObject::create<Glass>("t_ppp_glass");
    g->setPosition(x, y);
    level.addChild(g);
    g->init();
    ClassBaseLevel::arrGameObjects.push_back(g);
    return g;
}

}  // namespace

TEST_F(PlayFixture, BreakAndCrackThresholds) {
    TestLevel& l = build("");
    auto a = placeGlass(l);
    hit(*a, 10);  // exactly the threshold: nothing; above half: a crack
    EXPECT_FALSE(a->isBreak);
    EXPECT_TRUE(a->isCrack);
    EXPECT_EQ(a->movie->currentFrame(), 2);
    // A crack halves the threshold from 10 to 5. That is why the next hit of 6 breaks this body,
    // though the same hit would only crack an intact one.
    EXPECT_EQ(*a->criticEn, 5);
    hit(*a, 6);
    EXPECT_TRUE(a->isBreak);
    EXPECT_TRUE(a->isReadyToGiveFragments);

    auto b = placeGlass(l);
    hit(*b, 10.01f);  // above the full threshold while intact: breaks without cracking
    EXPECT_TRUE(b->isBreak);
    EXPECT_FALSE(b->isCrack);
    EXPECT_EQ(b->movie->currentFrame(), 1);

    auto c = placeGlass(l);
    hit(*c, 5);  // not above half: nothing
    EXPECT_FALSE(c->isCrack);

    // Breaking is once; later contacts change nothing.
    a->forseContact = 0;
    // forseContact was cleared just before, so a late hit that still got through would leave its
    // mark there.
    hit(*a, 100);
    EXPECT_EQ(a->forseContact, 0);
}

TEST_F(PlayFixture, ShardsAreThrownOutwardInTheArtsOrder) {
    TestLevel& l = build("");
    auto g = placeGlass(l);
    ASSERT_EQ(g->arrMovieFragments.size(), 4u);
    EXPECT_EQ(g->movie->currentFrame(), 1);
    EXPECT_EQ(ClassDestroyTelo::outwardPoints(4),
              (std::vector<rt::Point>{{-47, -87}, {-95, -28}, {87, -47}, {28, -95}}));
    // The number of pieces decides which points are used: a single piece gets (87, -47), which
    // comes third among four.
    EXPECT_EQ(ClassDestroyTelo::outwardPoints(1).front(), (rt::Point{87, -47}));

    g->setBreak();
    auto shards = g->getFragments();
    ASSERT_EQ(shards.size(), 4u);
    const double expected[4][2] = {{-47, -87}, {-95, -28}, {87, -47}, {28, -95}};
    for (int i = 0; i < 4; ++i) {
        b2Vec2 v = shards[i]->body->GetLinearVelocity();
        // The speed is the outward point divided by 15, so the first shard leaves at (-47 / 15,
        // -87 / 15), about (-3.13, -5.8).
        EXPECT_NEAR(v.x, expected[i][0] / 15, 1e-3) << i;
        EXPECT_NEAR(v.y, expected[i][1] / 15, 1e-3) << i;
        // Only the amount of spin is fixed, so the sign is dropped.
        EXPECT_NEAR(std::abs(shards[i]->body->GetAngularVelocity()), 10, 1e-4);
        EXPECT_EQ(shards[i]->parent(), &l);
    }
    // The first piece sits at (-10, -10) in the art.
    EXPECT_NEAR(shards[0]->x(), 290, 1e-6);
    EXPECT_NEAR(shards[0]->y(), 190, 1e-6);
    // Giving out the shards also ends the glass: it is marked as crashed, no longer live, and its
    // engine body is gone.
    EXPECT_TRUE(g->isCrash);
    EXPECT_FALSE(g->isLive);
    EXPECT_EQ(g->body, nullptr);
    EXPECT_TRUE(g->getFragments().empty());  // given once
    for (auto& s : shards) {
        // The shards were taken out by hand here, so they are passed on to the level's list of new
        // objects.
        ClassBaseLevel::arrNewObjectGame.push_back(s);
    }
}

TEST_F(PlayFixture, TheWalkHandsShardsOverOnceAndShardsTouchOnlyShards) {
    TestLevel& l = build(bodies(body("t_pol", 300, 400, 600, 20)));
    step();
    auto g = placeGlass(l, 300, 300);
    auto ground = find<ClassPol>("t_pol");
    // Taken before the hit, to compare with the count after the shards have arrived.
    std::size_t registered = ClassBasePhysicLevel::arrPhysicObjects.size();
    hit(*g, 50);
    step();  // the body gives its shards after its own update, in this pass
    std::vector<std::shared_ptr<ClassOscolok>> shards;
    for (auto& o : ClassBaseLevel::arrGameObjects)
        if (auto s = std::dynamic_pointer_cast<ClassOscolok>(o)) shards.push_back(s);
    ASSERT_EQ(shards.size(), 4u);
    EXPECT_EQ(ClassBasePhysicLevel::arrPhysicObjects.size(), registered);
    EXPECT_FALSE(ClassContactFilter::ShouldCollide2(shards[0].get(), ground.get()));
    EXPECT_TRUE(ClassContactFilter::ShouldCollide2(shards[0].get(), shards[1].get()));
    step();
    // The broken glass stays in the list for the pass in which it gives its shards and is gone
    // after the next one.
    EXPECT_EQ(std::count(ClassBaseLevel::arrGameObjects.begin(), ClassBaseLevel::arrGameObjects.end(), g), 0);
    // Shards fall through the floor and fade out within 50 updates.
    step(60);
    for (auto& s : shards) EXPECT_FALSE(s->isLive);
    // Only the floor is left.
    EXPECT_EQ(ClassBaseLevel::arrGameObjects.size(), 1u);
}

TEST_F(PlayFixture, CrackSettlesAfterItsCountdown) {
    TestLevel& l = build("");
    step();
    auto g = placeGlass(l);
    // 6 lies between half the threshold and the whole of it, so the glass cracks and does not
    // break.
    hit(*g, 6);
    ASSERT_TRUE(g->isCrack);
    step(41);
    EXPECT_FALSE(g->isFixCrack);
    step();
    // The 42nd step after the crack settles it; after 41 it is still open.
    EXPECT_TRUE(g->isFixCrack);
}
