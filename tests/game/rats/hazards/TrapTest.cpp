// The mouse trap: two jaws on a locked hinge, sprung once by anything but ground on its spikes.
#include "game/rats/hazards/HazardFixture.h"

#include "src/PlayLevels/rats/tela/ClassMyshelovka.h"
#include "src/PlayLevels/rats/tela/ClassPartMyshelovka.h"

namespace {

// The trap at its own size, resting on a floor.
std::string trapOnFloor(const std::string& more = "") {
    // The clip is copied only to be measured, so the body always has the size of the art, even if
    // the art is redrawn.
    auto clip = PlayArt::copy(PlayArt::Library::PlayField, "myshelovka");
    std::string trap = "<body name=\"myshelovka\" x=\"300\" y=\"284\" width=\"" + std::to_string(clip->width()) +
                       "\" height=\"" + std::to_string(clip->height()) + "\"/>";
    // Positions are centres: the floor's top lies at 300 - 10 = 290 and it runs from x = 145 to
    // 545, well past both sides of the trap.
    std::string floor = "<body name=\"t_pol\" x=\"345\" y=\"300\" width=\"400\" height=\"20\" density=\"0\" friction=\"0.5\"/>";
    return "<bodies>" + floor + trap + more + "</bodies>";
}

// Gives the first trap in the level's object list, or null when there is none, so a test should
// assert the result before using it.
std::shared_ptr<ClassMyshelovka> theTrap() {
    for (const auto& o : ClassBaseLevel::arrGameObjects)
        if (auto t = std::dynamic_pointer_cast<ClassMyshelovka>(o)) return t;
    return nullptr;
}

// The second jaw's angle, in radians, is taken relative to the first, so a tilt of the whole trap
// cancels out. Both jaws at 0.1 give 0. Both bodies must exist.
double hingeAngle(const ClassMyshelovka& trap) {
    return trap.partM2->body->GetAngle() - trap.partM1->body->GetAngle();
}

}  // namespace

TEST_F(HazardFixture, TrapStaysOpenOnTheFloorAlone) {
    build(trapOnFloor());
    auto trap = theTrap();
    ASSERT_TRUE(trap);
    ASSERT_TRUE(trap->partM1 && trap->partM2);
    ASSERT_TRUE(trap->partM1->body && trap->partM2->body);
    EXPECT_EQ(trap->movie->parent(), nullptr) << "the jaws alone show the trap";
    EXPECT_EQ(trap->parent(), ClassLayers::spriteFire.get());
    for (const char* s : {"s1", "s2", "s3", "s4"}) EXPECT_FALSE(trap->partM1->movie->getChildByName(s)->visible());
    frames(60);
    EXPECT_FALSE(trap->isStartWas) << "touching the floor sets no contact flag";
    EXPECT_NEAR(hingeAngle(*trap), 0, 0.02);
    // The trap stands before its jaws in the walk, so it reads their flags before they clear them.
    std::size_t trapAt = 0, jawAt = 0;
    for (std::size_t i = 0; i < ClassBaseLevel::arrGameObjects.size(); ++i) {
        if (ClassBaseLevel::arrGameObjects[i] == trap) trapAt = i;
        if (ClassBaseLevel::arrGameObjects[i] == trap->partM1) jawAt = i;
    }
    // A jaw missing from the list leaves jawAt at 0, and then this check fails too, since no index
    // is below 0.
    EXPECT_LT(trapAt, jawAt);
}

TEST_F(HazardFixture, TrapSnapsShutOnABoxAndLocksAfterEightyUpdates) {
    build(trapOnFloor("<body name=\"t_box\" x=\"285\" y=\"250\" width=\"20\" height=\"20\" density=\"1\" friction=\"0.5\"/>"));
    auto trap = theTrap();
    ASSERT_TRUE(trap);
    int pass = 0;
    // Stepping one frame at a time stops the test on the very frame of the snap, which the timer
    // check below depends on. The cap of 60 keeps a trap that never springs from hanging the test.
    while (!trap->isStartWas && pass < 60) {
        frames(1);
        ++pass;
    }
    ASSERT_TRUE(trap->isStartWas);
    EXPECT_TRUE(trap->isMovieSh);
    ASSERT_TRUE(trap->joint);
    EXPECT_TRUE(trap->joint->IsMotorEnabled());
    // The limit has to be off while the motor turns the hinge, or it would hold the jaws open. The
    // negative speed drives the hinge angle below zero, as the later check of -0.5 expects.
    EXPECT_FALSE(trap->joint->IsLimitEnabled());
    EXPECT_FLOAT_EQ(trap->joint->GetMotorSpeed(), -50);
    EXPECT_FLOAT_EQ(trap->joint->GetMaxMotorTorque(), 80);
    int timerAfterSnap = trap->timerStart;
    EXPECT_EQ(timerAfterSnap, 79) << "the snapping update counts too";
    // With 79 left on the timer the jaws are still closing after 79 more frames, and the 80th
    // locks them.
    frames(79);
    EXPECT_TRUE(trap->isMovieSh);
    frames(1);
    EXPECT_FALSE(trap->isMovieSh);
    EXPECT_TRUE(trap->joint->IsLimitEnabled());
    EXPECT_FALSE(trap->joint->IsMotorEnabled());
    EXPECT_LT(hingeAngle(*trap), -0.5) << "the bar turned down onto the plate";
    double shut = hingeAngle(*trap);
    frames(30);
    EXPECT_NEAR(hingeAngle(*trap), shut, 0.05);
    EXPECT_TRUE(trap->isStartWas);
}

TEST_F(HazardFixture, JawContactFlagIgnoresGroundAndEarth) {
    build(trapOnFloor("<body name=\"t_zemlya1\" x=\"100\" y=\"100\" width=\"100\" height=\"20\"/>"));
    auto trap = theTrap();
    auto& jaw = *trap->partM1;
    ClassBaseBody* floor = nullptr;
    ClassBaseBody* earth = nullptr;
    for (const auto& o : ClassBaseLevel::arrGameObjects) {
        if (o->nameMovie == "t_pol") floor = dynamic_cast<ClassBaseBody*>(o.get());
        if (o->nameMovie == "t_zemlya1") earth = dynamic_cast<ClassBaseBody*>(o.get());
    }
    ASSERT_TRUE(floor && earth);
    // Move the earth onto the spikes: still no flag, as for the floor.
    earth->setX(jaw.x());
    earth->setY(jaw.y() - 10);
    // The contact handler is called directly, without a step of the world, so the other body and
    // its position alone decide the flag. These cases need neither a contact nor an impulse.
    jaw.setPostSolveContact(floor, nullptr, nullptr);
    jaw.setPostSolveContact(earth, nullptr, nullptr);
    EXPECT_FALSE(jaw.isContact);
    // Anything else on the spikes sets it, and the jaw's update clears it.
    auto box = ClassBaseGameObject::create<ClassBaseBody>("t_box");
    // Ten pixels less in y is above the jaw, because y grows downward. The earth was put at the
    // same spot, so only the kind of body differs.
    box->setPosition(jaw.x(), jaw.y() - 10);
    jaw.parent()->addChild(box);
    jaw.setPostSolveContact(box.get(), nullptr, nullptr);
    EXPECT_TRUE(jaw.isContact);
    jaw.update();
    EXPECT_FALSE(jaw.isContact);
    box->destroy();
}
