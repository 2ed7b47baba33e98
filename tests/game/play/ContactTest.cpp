// Contact routing to both bodies, and the mutual collision rule.
#include "game/play/PlayFixture.h"

#include "src/PlayLevels/BaseLevels/ClassContactFilter.h"
#include "src/Tela/ClassBox.h"

namespace {

// A box that writes its contacts into the level's log and answers the collision question from a
// flag, so tests can see who was told about whom and can refuse a pair at will.
class LoggingBox : public ClassBox {
public:
    LoggingBox(std::string name, std::string label, std::vector<std::string>* log, bool collides = true)
        : ClassBox(std::move(name)), label_(std::move(label)), log_(log), collides_(collides) {}
    void construct() override {
        ClassBox::construct();
        arrPhysicParam = {1, 0.5, 0};
    }
    // Only takes a note. Unlike the post-solve hook it does not pass the call on, so whatever
    // ClassBox does at the start of a contact does not happen for these boxes.
    void setBeginContact(ClassBaseBody* other, b2Contact* c) override { note("begin", other); }
    void setPostSolveContact(ClassBaseBody* other, b2Contact* c, const b2ContactImpulse* i) override {
        // The engine solves a resting contact again on each step. Only the first call is noted,
        // which keeps the log at one "post" line per box however many steps run.
        if (!posted_) note("post", other);
        posted_ = true;
        ClassBox::setPostSolveContact(other, c, i);
    }
    bool shouldCollide(ClassBaseBody* other) override { return collides_; }
    const std::string& label() const { return label_; }
    void setCollides(bool on) { collides_ = on; }

private:
    // A partner that is not a LoggingBox, or is null, appears as "?".
    void note(const char* what, ClassBaseBody* other) {
        auto* o = dynamic_cast<LoggingBox*>(other);
        log_->push_back(std::string(what) + " " + label_ + " with " + (o ? o->label() : "?"));
    }
    std::string label_;
    // Not owned: it points at the log of the test level, which must outlive the box.
    std::vector<std::string>* log_;
    bool collides_;
    bool posted_ = false;
};

// Puts a box 20 high into the level. The new box is always the last entry of arrGameObjects, which
// later tests rely on when they remove it with pop_back.
std::shared_ptr<LoggingBox> place(TestLevel& level, const std::string& label, double x, double y, double w, bool dynamic,
                                  bool collides = true) {
    auto b = ClassBaseGameObject::create<LoggingBox>("t_box", label, &level.log, collides);
    b->setPosition(x, y);
    b->setSize(w, 20);
    // A zero first parameter makes the body immovable. It has to be set before init, which builds
    // the body.
    if (!dynamic) b->arrPhysicParam[0] = 0;
    level.addChild(b);
    b->init();
    ClassBaseLevel::arrGameObjects.push_back(b);
    return b;
}

}  // namespace

TEST_F(PlayFixture, ContactHooksReachBothBodiesWithThePartner) {
    TestLevel& l = build("");
    auto ground = place(l, "ground", 300, 400, 600, false);
    auto box = place(l, "box", 300, 370, 20, true);
    step(10);
    std::vector<std::string> begins, posts;
    for (auto& s : l.log) {
        if (s.rfind("begin", 0) == 0) begins.push_back(s);
        if (s.rfind("post", 0) == 0) posts.push_back(s);
    }
    ASSERT_EQ(begins.size(), 2u);
    // Either body may be named first by the engine; both hear of the other.
    EXPECT_TRUE((begins == std::vector<std::string>{"begin box with ground", "begin ground with box"}) ||
                (begins == std::vector<std::string>{"begin ground with box", "begin box with ground"}));
    EXPECT_EQ(posts.size(), 2u);
    EXPECT_EQ(box->contactObject.lock(), ground);
    EXPECT_EQ(ground->contactObject.lock(), box);
    // The ground's centre is at 400 and both boxes are 20 high, so the upper one rests at 400 - 10
    // - 10 = 380.
    EXPECT_NEAR(box->y(), 400 - 20, 1.5);  // resting on the ground
}

TEST_F(PlayFixture, OneRefusalIsEnoughAndTheBodyFallsThrough) {
    TestLevel& l = build("");
    auto ground = place(l, "ground", 300, 300, 600, false);
    auto ghost = place(l, "ghost", 300, 270, 20, true, false);
    // The ghost refuses and the ground agrees; the result is the same whichever is asked first. A
    // missing body counts as a refusal.
    EXPECT_FALSE(ClassContactFilter::ShouldCollide2(ground.get(), ghost.get()));
    EXPECT_FALSE(ClassContactFilter::ShouldCollide2(ghost.get(), ground.get()));
    EXPECT_FALSE(ClassContactFilter::ShouldCollide2(ground.get(), nullptr));
    EXPECT_TRUE(ClassContactFilter::ShouldCollide2(ground.get(), ground.get()));
    step(10);
    // The ground reaches from 290 to 310, so the ghost's centre is already below its lower edge;
    // resting on top it would have stopped at 280.
    EXPECT_GT(ghost->y(), 310);
    // A refused pair never becomes a contact, so neither body's hooks mention the ghost.
    for (auto& s : l.log) EXPECT_EQ(s.find("ghost"), std::string::npos) << s;
}

TEST_F(PlayFixture, DestroyingABodyMidContactLeavesNoDanglingLinks) {
    TestLevel& l = build("");
    auto ground = place(l, "ground", 300, 400, 600, false);
    // Starting at 379, one unit above its resting place, the box touches the ground within the
    // three steps.
    auto box = place(l, "box", 300, 379, 20, true);
    step(3);
    box->destroyBody();  // the engine ends the contact and tells both bodies
    EXPECT_EQ(box->body, nullptr);
    EXPECT_TRUE(ground->isEndContact);
    // Clearing isLive is what lets the level drop the box from its list; after two steps only the
    // ground remains.
    box->isLive = false;
    step();
    step();
    EXPECT_EQ(ClassBaseLevel::arrGameObjects.size(), 1u);
}

TEST_F(PlayFixture, ABodyDroppedWithoutDestroyLeavesTheWorldSafely) {
    TestLevel& l = build("");
    auto ground = place(l, "ground", 300, 400, 600, false);
    {
        auto box = place(l, "box", 300, 379, 20, true);
        step(3);
        ClassBaseLevel::arrGameObjects.pop_back();
        l.removeChild(box.get());
        box->destroyBody();
        // The registry of bodies also holds a shared pointer, so the box is freed at the end of
        // the block only if its entry goes too. Erasing invalidates the iterator, hence the break.
        for (auto it = ClassBaseBody::arrObject.begin(); it != ClassBaseBody::arrObject.end(); ++it)
            if (it->get() == box.get()) {
                ClassBaseBody::arrObject.erase(it);
                break;
            }
    }
    // A second one goes away with its engine body still in the world.
    {
        // The same removal, but without destroyBody, so the engine body has to leave the world
        // when the last pointer to the box goes.
        auto box = place(l, "box2", 300, 379, 20, true);
        step(3);
        ClassBaseLevel::arrGameObjects.pop_back();
        l.removeChild(box.get());
        for (auto it = ClassBaseBody::arrObject.begin(); it != ClassBaseBody::arrObject.end(); ++it)
            if (it->get() == box.get()) {
                ClassBaseBody::arrObject.erase(it);
                break;
            }
    }
    // Only the ground's body is left in the world, and the ground has heard that the contact
    // ended.
    EXPECT_EQ(ClassBasePhysicLevel::world()->GetBodyCount(), 1);
    EXPECT_TRUE(ground->isEndContact);
    step(3);
}

TEST_F(PlayFixture, RefilterAfterTheAnswerChangesLetsTheBodyPassThrough) {
    TestLevel& l = build("");
    place(l, "ground", 300, 400, 600, false);
    auto box = place(l, "box", 300, 379, 20, true);
    step(5);
    EXPECT_NEAR(box->y(), 380, 1.5);
    box->setCollides(false);
    step(5);
    EXPECT_NEAR(box->y(), 380, 1.5);  // the engine asks only when a pair first meets
    // Makes the engine ask again about a pair that is already touching; changing the flag alone
    // had no effect.
    box->refilter();
    step(10);
    EXPECT_GT(box->y(), 400);  // falling through the ground
}
