// The per-pass order, the first frame's four passes, and how objects join and leave the level.
#include "game/play/PlayFixture.h"

#include "runtime/core/Trace.h"
#include "src/Tela/ClassBox.h"

namespace {
using Log = std::vector<std::string>;

// Puts a logging object straight into arrGameObjects, past the queue of new objects and without
// init, so it is updated from the next pass on. Probes are updated in the order they were added,
// and their lines land in the same log as the level's own steps, which lets a test compare the
// whole sequence of a pass. The log belongs to the level, so a probe must not be updated after the
// level is gone.
std::shared_ptr<Probe> addProbe(TestLevel& level, const std::string& label) {
    auto p = ClassBaseGameObject::create<Probe>(label, &level.log);
    level.addChild(p);
    ClassBaseLevel::arrGameObjects.push_back(p);
    return p;
}
}  // namespace

TEST_F(PlayFixture, FirstFrameRunsFourNestedPassesThenOnePassPerFrame) {
    TestLevel& l = build(bodies(body("t_box", 100, 100, 20, 20, "density=\"1\"")));
    auto box = find<ClassBox>("t_box");
    ASSERT_TRUE(box && box->body);
    addProbe(l, "a");

    step();
    // One pass as logged: the level's entry, then the walk over the objects, the keys and the
    // joining of new objects.
    Log pass = {"pass", "update a", "keys", "append"};
    Log expected;
    for (int i = 0; i < 4; ++i) expected.insert(expected.end(), pass.begin(), pass.end());
    // Each nested pass starts inside the one before it, after that one's base update. The closing
    // key checks therefore come together at the end, as the four calls return.
    for (int i = 0; i < 4; ++i) expected.push_back("keys2");
    EXPECT_EQ(l.log, expected);
    // The world stepped once per pass, before the walk: four steps of gravity.
    EXPECT_NEAR(box->body->GetLinearVelocity().y, 4 * 9.0 / 20, 1e-4);
    // The walk copies the speed after the world's step. Walking first would leave it one step
    // behind, at 3 * 0.45 = 1.35 instead of 1.8.
    EXPECT_NEAR(box->speedBody, 4 * 9.0 / 20, 1e-4);

    l.log.clear();
    step();
    EXPECT_EQ(l.log, (Log{"pass", "update a", "keys", "append", "keys2"}));
    // Each pass adds 9 / 20 = 0.45, so the fifth brings the speed to 2.25.
    EXPECT_NEAR(box->body->GetLinearVelocity().y, 5 * 9.0 / 20, 1e-4);
}

TEST_F(PlayFixture, NewObjectsJoinAtTheEndOfThePassAndRunFromTheNext) {
    TestLevel& l = build("");
    auto a = addProbe(l, "a");
    // Run before the callback is set. Otherwise the first frame's nested passes would already
    // update what the callback queues, and the zero count below would not hold.
    step();  // the first frame's passes
    std::shared_ptr<Probe> b, dead;
    a->onUpdate = [&](Probe&) {
        // The callback runs on each update of a; this lets it queue the pair once.
        if (b) return;
        b = ClassBaseGameObject::create<Probe>("b", &l.log);
        dead = ClassBaseGameObject::create<Probe>("dead", &l.log);
        dead->isLive = false;
        ClassBaseLevel::arrNewObjectGame.push_back(b);
        ClassBaseLevel::arrNewObjectGame.push_back(dead);
    };
    step();
    EXPECT_EQ(b->updates, 0);
    // a, b and the dead one: joining does not look at isLive, and the next walk does.
    ASSERT_EQ(ClassBaseLevel::arrGameObjects.size(), 3u);
    EXPECT_EQ(ClassBaseLevel::arrGameObjects[1], b);
    EXPECT_TRUE(ClassBaseLevel::arrNewObjectGame.empty());
    step();
    EXPECT_EQ(b->updates, 1);
    EXPECT_EQ(dead->updates, 0);  // queued dead: appended, then destroyed without an update
    EXPECT_EQ(ClassBaseLevel::arrGameObjects.size(), 2u);
}

TEST_F(PlayFixture, DeadObjectsLeaveOnTheNextWalkWithoutAnUpdate) {
    TestLevel& l = build("");
    // Uses up the four nested passes, so each later step is a single walk.
    step();
    auto a = addProbe(l, "a");
    auto b = addProbe(l, "b");
    auto c = addProbe(l, "c");
    auto d = addProbe(l, "d");
    a->onUpdate = [&](Probe& self) { c->isLive = false; };  // killed by an earlier object: goes this walk
    b->onUpdate = [&](Probe& self) { self.isLive = false; };  // kills itself: stays until the next walk
    l.log.clear();
    step();
    EXPECT_EQ(l.log, (Log{"pass", "update a", "update b", "update d", "keys", "append", "keys2"}));
    // c was dead before the walk reached it and is removed. b died during its own update, after
    // the walk had checked it, so a, b and d remain.
    EXPECT_EQ(ClassBaseLevel::arrGameObjects.size(), 3u);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_FALSE(c->isLive);
    d->isLive = false;  // b and d: two dead next to each other once a is gone
    a->isLive = false;
    l.log.clear();
    step();
    EXPECT_EQ(l.log, (Log{"pass", "keys", "append", "keys2"}));
    // Three neighbours are dead in one walk. Moving on by an index after each removal would skip
    // one and leave it in the list.
    EXPECT_TRUE(ClassBaseLevel::arrGameObjects.empty());
}

TEST_F(PlayFixture, ScoreChangesAndVerdicts) {
    TestLevel& l = build("");
    Log reasons;
    l.addEventListener(ClassBaseLevel::EVENT_LEVEL, [&](rt::Event&) { reasons.push_back(l.nameCurEvent); });
    EXPECT_EQ(l.getScores(), 1000);
    l.scores = 3;
    // 3 - 5 is raised to 0 and sends no event, while 5 - 5 further down lands on 0 exactly and
    // sends one.
    l.setChangeScores(-5);
    EXPECT_EQ(l.getScores(), 0);
    EXPECT_TRUE(reasons.empty());
    l.scores = 5;
    l.setChangeScores(-5);
    EXPECT_EQ(reasons, Log{"LEVEL_CHANGESCORE"});

    reasons.clear();
    l.setWin();
    l.setWin();
    l.setLose();
    l.setReset();
    l.setNextLevel();
    // After the first win, a second win and a loss are ignored, but reset and next level still get
    // through.
    EXPECT_EQ(reasons, (Log{"LEVEL_WIN", "LEVEL_RESET", "LEVEL_NEXT"}));
    EXPECT_TRUE(l.isLevelOver);
}

TEST_F(PlayFixture, RegistryTakesDocumentBodiesAndQueuedBodiesButNoShards) {
    TestLevel& l = build(bodies(body("t_pol", 300, 400, 600, 20) + body("decor1", 50, 50, 20, 20) +
                                body("t_box", 100, 100, 20, 20)));
    // The decoration has no body, so the ground and the box make two.
    ASSERT_EQ(ClassBasePhysicLevel::arrPhysicObjects.size(), 2u);
    step();
    auto extra = ClassBaseGameObject::create<ClassBox>("t_box");
    // The position is set before init, and the object is a child of the level by then; queueing
    // comes last, when it is complete.
    extra->setPosition(200, 100);
    l.addChild(extra);
    extra->init();
    ClassBaseLevel::arrNewObjectGame.push_back(extra);
    ClassBaseLevel::arrNewObjectGame.push_back(extra);  // even listed twice, it joins once
    step();
    EXPECT_EQ(ClassBasePhysicLevel::arrPhysicObjects.size(), 3u);
    // A body that left the field stays registered.
    extra->setPosition(5000, 100);
    step();
    step();
    EXPECT_FALSE(extra->isLive);
    // The dead box still counts, so code walking arrPhysicObjects must expect entries that are no
    // longer live.
    EXPECT_EQ(ClassBasePhysicLevel::arrPhysicObjects.size(), 3u);
}

TEST_F(PlayFixture, BuildingSkipsUnknownNamesMissingArtAndDegenerateBodies) {
    rt::TraceCapture traces;
    TestLevel& l = build(bodies(body("t_pol", 100, 400, 100, 20) + "<body x=\"1\" y=\"1\" width=\"5\" height=\"5\"/>" +
                                body("no_such_kind", 1, 1, 5, 5) + body("t_pol_missing", 1, 1, 5, 5) +
                                body("decor_missing", 1, 1, 5, 5) + body("t_pol", 1, 1, 0, 5) +
                                body("t_pol", 1, 1, 5, 5, "rotation=\"x\"") + body("t_pol", 1e9, 1, 5, 5)) +
                         "<setting><core list=\"a\"/></setting><setting><core list=\"b\"/></setting>");
    // Just the first body is valid. The others fail on a missing or unknown name, missing art,
    // zero width, a rotation that is no number, or a position far out.
    EXPECT_EQ(ClassBaseLevel::arrGameObjects.size(), 1u);
    EXPECT_EQ(ClassPol::arrPols.size(), 1u);
    // A rejected body must not leave a half-built entry in a registry, so each list is counted.
    EXPECT_EQ(ClassBaseBody::arrObject.size(), 1u);
    EXPECT_TRUE(traces.contains("Не найден класс для объекта игры no_such_kind"));
    EXPECT_TRUE(traces.contains("*Error*: There is no definition of class 't_pol_missing'"));
    EXPECT_TRUE(traces.contains("Не найден класс для объекта игры t_pol_missing"));
    EXPECT_TRUE(traces.contains("Не найден класс для объекта игры decor_missing"));
    ASSERT_TRUE(ClassBaseLevel::settingLevel);
    // Of two setting elements the later one wins, and its element is the root of the stored
    // document.
    EXPECT_EQ(ClassBaseLevel::settingLevel->root().firstChild("core").attribute("list"), "b");
    // The background lies above the empty holder and below the objects without a layer.
    EXPECT_EQ(l.getChildAt(1)->className(), "fon_1");
}

TEST_F(PlayFixture, NoDocumentBuildsAnEmptyLevel) {
    // Nothing stored in the slot of level 5, and the built-in set switched off.
    ClassFlags::isLevelsFromCode = false;
    ClassSetDataGame::tekLevel = 5;
    // The fixture's build would store a document first, so the level is made by hand. Assigning it
    // to the fixture's member lets the usual teardown destroy it.
    level = std::make_shared<TestLevel>();
    level->build();
    EXPECT_FALSE(level->xmlLevel);
    EXPECT_TRUE(ClassBaseLevel::arrGameObjects.empty());
    EXPECT_FALSE(ClassBaseLevel::settingLevel);
    runtime().stage().addChild(level);
    step();
    // The first frame's nested passes do not depend on the level having objects.
    EXPECT_EQ(level->passes, 4);
}
