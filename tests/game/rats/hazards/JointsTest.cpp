// Joint markers, pivots and link plates.
#include "game/rats/hazards/HazardFixture.h"

#include <set>

#include "src/PlayLevels/rats/tela/ClassBaseRat.h"
#include "src/PlayLevels/rats/tela/ClassJoint.h"
#include "src/PlayLevels/rats/tela/ClassPeremychka.h"
#include "src/PlayLevels/rats/tela/ClassRevolute.h"
#include "src/PlayLevels/rats/tela/ClassZveno.h"

namespace {

int jointCount() {
    int n = 0;
    for (b2Joint* j = ClassBasePhysicLevel::world()->GetJointList(); j; j = j->GetNext()) ++n;
    return n;
}

std::string link(double x, double y, bool anchor = false) {
    std::string phys = anchor ? "density=\"0\"" : "density=\"1\" friction=\"0.3\"";
    return "<body name=\"zveno\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"30\" height=\"12\" " + phys + "/>";
}

std::string marker(const std::string& name, double x, double y, double rotation = 0) {
    return "<body name=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"12\" height=\"12\" rotation=\"" + std::to_string(rotation) + "\"/>";
}

}  // namespace

TEST_F(HazardFixture, AJointedLevelHasAllItsJointsWhenItReachesTheStageBeforeTheFirstPass) {
    // A hanging chain of three links, a pin over two boxes and a weld over two more.
    build(bodies(link(300, 100, true) + link(325, 100) + link(350, 100) + marker("t_joint", 312, 100) +
                 marker("t_joint", 337, 100) + body("t_box", 500, 100, 40, 20, "density=\"1\"") +
                 body("t_box", 530, 100, 40, 20, "density=\"1\"") + marker("t_joint", 515, 100) +
                 body("t_box", 500, 200, 40, 20, "density=\"1\"") + body("t_box", 530, 200, 40, 20, "density=\"1\"") +
                 marker("t_joint_fixed", 515, 200)));
    ASSERT_EQ(frameNumber(), 0);
    ASSERT_EQ(level().pauseScore, 0) << "no pass has run";
    EXPECT_EQ(jointCount(), 4);
    std::set<b2Body*> joined;
    for (b2Joint* j = ClassBasePhysicLevel::world()->GetJointList(); j; j = j->GetNext()) {
        joined.insert(j->GetBodyA());
        joined.insert(j->GetBodyB());
    }
    for (int i = 0; i < 3; ++i) {
        auto l = find<ClassZveno>("zveno", i);
        ASSERT_TRUE(l && l->body);
        EXPECT_TRUE(l->isJointExists) << "link " << i;
        EXPECT_TRUE(joined.count(l->body)) << "link " << i;
    }
    for (int i = 0; i < 4; ++i) {
        auto b = find<ClassBaseBody>("t_box", i);
        ASSERT_TRUE(b && b->body);
        EXPECT_TRUE(b->isJointExists) << "box " << i;
        EXPECT_TRUE(joined.count(b->body)) << "box " << i;
        EXPECT_NEAR(b->body->GetPosition().y * 30, i < 2 ? 100 : 200, 1e-3) << "the world has not stepped";
    }
    // The first frame then runs with every joint in place: the welded pair keeps its angle.
    frames(1);
    EXPECT_EQ(jointCount(), 4);
    EXPECT_NEAR(find<ClassBaseBody>("t_box", 2)->body->GetAngle(), find<ClassBaseBody>("t_box", 3)->body->GetAngle(), 1e-4);
}

TEST_F(HazardFixture, ChainOfLinksHangsFromItsAnchor) {
    // A marker listed before the links still joins them: it reads the whole document.
    build(bodies(marker("t_joint", 312, 100) + marker("t_joint", 337, 100) + marker("t_joint", 362, 100) +
                 link(300, 100, true) + link(325, 100) + link(350, 100) + link(375, 100)));
    // Each marker overlaps two neighbouring links; they joined when the level reached the stage.
    EXPECT_EQ(jointCount(), 3);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(find<ClassZveno>("zveno", i)->isJointExists);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(find<ClassJoint>("t_joint", i)->isLive) << "a marker ends with its joining";
    frames(1);
    EXPECT_EQ(count<ClassJoint>(), 0) << "markers are gone after the first pass";
    frames(119);
    // Hanging, not falling: the last link stays within the chain's length of the anchor.
    auto last = find<ClassZveno>("zveno", 3);
    ASSERT_TRUE(last) << "the chain fell out of the field";
    EXPECT_LT(std::hypot(last->x() - 300, last->y() - 100), 90);
    EXPECT_GT(last->y(), 110) << "it swung down";
}

TEST_F(HazardFixture, MarkerOverThreeBodiesJoinsEveryPair) {
    build(bodies(body("t_box", 300, 100, 40, 20, "density=\"1\"") + body("t_box", 310, 100, 40, 20, "density=\"1\"") +
                 body("t_box", 320, 100, 40, 20, "density=\"1\"") + marker("t_joint", 310, 100)));
    frames(1);
    b2Body* p = find<ClassBaseBody>("t_box", 0)->body;
    b2Body* q = find<ClassBaseBody>("t_box", 1)->body;
    b2Body* r = find<ClassBaseBody>("t_box", 2)->body;
    std::vector<std::pair<b2Body*, b2Body*>> pairs;
    for (b2Joint* j = ClassBasePhysicLevel::world()->GetJointList(); j; j = j->GetNext()) {
        pairs.emplace_back(j->GetBodyA(), j->GetBodyB());
        EXPECT_FALSE(static_cast<b2RevoluteJoint*>(j)->IsLimitEnabled()) << "a pin turns freely";
    }
    // The engine lists joints newest first: Q with P, R with P, R with Q were made in that order.
    std::vector<std::pair<b2Body*, b2Body*>> want{{r, q}, {r, p}, {q, p}};
    EXPECT_EQ(pairs, want);
}

TEST_F(HazardFixture, WeldingMarkerKeepsTheRelativeAngle) {
    build(bodies(body("t_box", 300, 100, 40, 20, "density=\"1\"") + body("t_box", 330, 100, 40, 20, "density=\"1\"") +
                 marker("t_joint_fixed", 315, 100)));
    frames(1);
    ASSERT_EQ(jointCount(), 1);
    auto* j = static_cast<b2RevoluteJoint*>(ClassBasePhysicLevel::world()->GetJointList());
    EXPECT_TRUE(j->IsLimitEnabled());
    EXPECT_FALSE(j->IsMotorEnabled());
    EXPECT_FALSE(j->GetCollideConnected());
    // The later body is the first of the joint.
    EXPECT_EQ(j->GetBodyA(), find<ClassBaseBody>("t_box", 1)->body);
    // The mark outlives the joint: the partner goes, the joint with it, the mark stays.
    find<ClassBaseBody>("t_box", 1)->destroyBody();
    EXPECT_EQ(jointCount(), 0);
    EXPECT_TRUE(find<ClassBaseBody>("t_box", 0)->isJointExists);
}

TEST_F(HazardFixture, PivotPinsEarlierBodiesAndDrivesThem) {
    build(bodies(body("t_box", 300, 200, 120, 10, "density=\"1\"") + marker("t_revolute", 300, 200, 20) +
                 body("t_box", 100, 200, 20, 20, "density=\"1\"") + marker("t_revolute", 100, 200, 0)));
    auto pivot = find<ClassRevolute>("t_revolute");
    ASSERT_TRUE(pivot && pivot->body);
    EXPECT_EQ(pivot->body->GetType(), b2_staticBody);
    EXPECT_EQ(pivot->parent(), ClassLayers::spriteForJoints.get());
    auto bar = find<ClassBaseBody>("t_box");
    EXPECT_TRUE(bar->isJointExists);
    EXPECT_EQ(std::get<double>(bar->movie->property("jointHere")), 1.0);
    ASSERT_TRUE(pivot->lastJoint);
    auto* j = static_cast<b2RevoluteJoint*>(pivot->lastJoint);
    EXPECT_FLOAT_EQ(j->GetMotorSpeed(), 10);  // rotation 20 halved, as rad/s
    EXPECT_FLOAT_EQ(j->GetMaxMotorTorque(), 500);
    EXPECT_EQ(reinterpret_cast<ClassRevolute*>(j->GetUserData().pointer), pivot.get());
    EXPECT_EQ(count<ClassRevolute>(), 2) << "pivots stay for the whole level";
    float before = bar->body->GetAngle();
    frames(10);
    EXPECT_GT(bar->body->GetAngle() - before, 2) << "13 steps at 10 rad/s turn it about 6.5 rad";
    EXPECT_NEAR(bar->x(), 300, 1);
    EXPECT_NEAR(bar->y(), 200, 1);
    // The second pivot has no motor and holds its box without turning it.
    auto pivot2 = find<ClassRevolute>("t_revolute", 1);
    EXPECT_FALSE(static_cast<b2RevoluteJoint*>(pivot2->lastJoint)->IsMotorEnabled());
    EXPECT_NEAR(find<ClassBaseBody>("t_box", 1)->y(), 200, 1);
}

TEST_F(HazardFixture, PivotBeforeItsBodiesPinsNothing) {
    build(bodies(marker("t_revolute", 300, 200, 20) + body("t_box", 300, 200, 120, 10, "density=\"1\"")));
    EXPECT_EQ(jointCount(), 0);
    EXPECT_FALSE(find<ClassBaseBody>("t_box")->isJointExists);
}

TEST_F(HazardFixture, LinkPlateWeldsRidesAndFadesWhenAPartnerGoes) {
    build(bodies(body("t_box", 290, 280, 20, 20, "density=\"1\"") + body("t_pol", 300, 300, 400, 20, "density=\"0\"") +
                 body("t_box", 310, 280, 20, 20, "density=\"1\"") + body("t_peremychka", 290, 285, 12, 20)));
    auto plate = find<ClassPeremychka>("t_peremychka");
    ASSERT_TRUE(plate);
    ASSERT_TRUE(plate->isCreated);
    // The floor is the joint's first body (the later one), so the plate rides on the box instead.
    auto host = find<ClassBaseBody>("t_box");
    EXPECT_EQ(plate->parent(), host.get());
    // It stays where it was placed, now in the host's own coordinates.
    rt::Point at = host->localToGlobal({plate->x(), plate->y()});
    rt::Point placed = level().localToGlobal({290, 285});
    EXPECT_NEAR(at.x, placed.x, 0.01);
    EXPECT_NEAR(at.y, placed.y, 0.01);
    EXPECT_FALSE(host->isJointExists) << "plates leave no mark";
    frames(3);
    EXPECT_FALSE(plate->isAlphaTo0);
    host->destroyBody();
    frames(1);
    ASSERT_TRUE(plate->isAlphaTo0);
    EXPECT_EQ(framesUntilEnded(*plate), 13);
}

TEST_F(HazardFixture, LinkPlateFadesWhenItsJointGoesEvenIfTheBodyIsRemadeAtOnce) {
    // A plate welds a box to a rat standing in knives; the rat's death gives it a new engine body
    // in the same update, and the engine has removed the plate's joint with the old one.
    build(bodies(body("t_pol", 345, 440, 700, 40) + body("t_box", 300, 405, 40, 30, "density=\"1\"") +
                 body("ratrat", 330, 405, 40, 30, "density=\"1\"") + body("t_peremychka", 315, 405, 12, 20) +
                 body("t_knife", 330, 405, 60, 40)));
    auto plate = find<ClassPeremychka>("t_peremychka");
    auto rat = find<ClassBaseRat>("ratrat");
    ASSERT_TRUE(plate && rat);
    ASSERT_TRUE(plate->jointPeremych);
    while (!rat->isDie && frameNumber() < 60) frames(1);
    ASSERT_TRUE(rat->isDie);
    EXPECT_TRUE(rat->body) << "the dead rat has a body again";
    EXPECT_EQ(plate->jointPeremych, nullptr) << "the world told the plate its joint is gone";
    EXPECT_EQ(jointCount(), 0);
    // The plate comes after the rat in the walk: it began to fade in that same pass.
    ASSERT_TRUE(plate->isAlphaTo0);
    EXPECT_EQ(framesUntilEnded(*plate), 13);
}

TEST_F(HazardFixture, ALinkPlateEndedBeforeItsBodiesLeavesItsJointNamingNoOne) {
    build(bodies(body("t_box", 290, 280, 20, 20, "density=\"1\"") + body("t_pol", 300, 300, 400, 20, "density=\"0\"") +
                 body("t_box", 310, 280, 20, 20, "density=\"1\"") + body("t_peremychka", 290, 285, 12, 20)));
    auto plate = find<ClassPeremychka>("t_peremychka");
    ASSERT_TRUE(plate && plate->jointPeremych);
    b2Joint* joint = plate->jointPeremych;
    EXPECT_EQ(ClassJoint::ownerOf(joint), plate.get());
    // The plate's life ends (the walk destroys it); the joint stays with its bodies.
    plate->isLive = false;
    plate.reset();
    frames(1);
    ASSERT_FALSE(find<ClassPeremychka>("t_peremychka"));
    ASSERT_EQ(jointCount(), 1);
    EXPECT_EQ(ClassJoint::ownerOf(joint), nullptr);
    // Its body goes: the world's goodbye finds no owner to tell.
    find<ClassBaseBody>("t_box")->destroyBody();
    EXPECT_EQ(jointCount(), 0);
    frames(1);
}
