/*
 * Holds the one Box2D world, its listener, filter and queue of delayed changes in a static that
 * all levels share. build() empties the body registry and makes the world before the base builds
 * the objects; update() then steps the world before the objects update. Callbacks during that step
 * see a locked world, and what they hand to afterStep() runs once the step has returned. Bodies
 * enter the registry from the parsed document or from arrNewObjectGame; shards travel through that
 * same list but are not registered.
 */
#include "src/PlayLevels/BaseLevels/ClassBasePhysicLevel.h"

#include "runtime/core/Profile.h"

#include "src/PlayLevels/BaseLevels/ClassContactFilter.h"
#include "src/PlayLevels/BaseLevels/ClassContactListener.h"
#include "src/PlayLevels/rats/tela/ClassJoint.h"
#include "src/Tela/ClassDestroyTelo.h"
#include "src/Tela/ClassOscolok.h"

namespace {

// Tells a joint's owner (pivots and link plates name themselves in their joints) that the engine
// removed the joint together with one of its bodies.
class JointWatcher : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        if (ClassJoint* owner = ClassJoint::ownerOf(joint)) owner->jointGone(joint);
    }
    void SayGoodbye(b2Fixture*) override {}
};

struct WorldState {
    std::unique_ptr<b2World> world;
    std::unique_ptr<ClassContactListener> listener;
    std::unique_ptr<ClassContactFilter> filter;
    JointWatcher watcher;
    std::vector<std::function<void()>> pending;
};

WorldState& state() {
    static WorldState s;
    return s;
}

void runPending() {
    auto& s = state();
    // Changes may queue further changes; run until none is left.
    while (!s.pending.empty()) {
        // The batch is swapped out first, so a change that appends to pending cannot invalidate
        // the iterators of the loop.
        std::vector<std::function<void()>> batch;
        batch.swap(s.pending);
        for (auto& change : batch) change();
    }
}

}  // namespace

b2World* ClassBasePhysicLevel::world() { return state().world.get(); }

void ClassBasePhysicLevel::createWorld() {
    dropWorld();
    auto& s = state();
    s.world = std::make_unique<b2World>(gravity);
    s.world->SetAllowSleeping(false);
    s.listener = std::make_unique<ClassContactListener>();
    s.filter = std::make_unique<ClassContactFilter>();
    s.world->SetContactListener(s.listener.get());
    s.world->SetContactFilter(s.filter.get());
    s.world->SetDestructionListener(&s.watcher);
}

void ClassBasePhysicLevel::dropWorld() {
    auto& s = state();
    if (!s.world) return;
    // Queued changes may refer to bodies of this world, so they are discarded, not run.
    s.pending.clear();
    // Owners let go of their engine bodies before the world frees them, or they would hold
    // dangling pointers. The loop calls GetNext() after forgetBody(), so forgetBody() must not
    // destroy the engine body.
    for (b2Body* b = s.world->GetBodyList(); b; b = b->GetNext())
        if (ClassBaseBody* owner = ClassContactFilter::owner(b)) owner->forgetBody();
    // The world keeps raw pointers to the listener and the filter, so it goes first.
    s.world.reset();
    s.listener.reset();
    s.filter.reset();
}

void ClassBasePhysicLevel::stepWorld() { stepWorldBy(m_timeStep * kTimeStep); }

void ClassBasePhysicLevel::stepWorldBy(double seconds) {
    auto& s = state();
    // A call from inside a contact callback finds the world locked and returns without stepping or
    // running the queue.
    if (!s.world || s.world->IsLocked()) return;
    {
        // Benchmarks set the engine's own time beside the game's (bench/play_pass_bench.cpp).
        static rt::ProfileSection& section = rt::Profile::section("world step");
        rt::ProfileScope timed(section);
        s.world->Step(float(seconds), m_iterations, m_iterations);
    }
    runPending();
}

void ClassBasePhysicLevel::afterStep(std::function<void()> change) {
    auto& s = state();
    // With no world there is no step to wait for, so the change runs at once.
    if (s.world && s.world->IsLocked())
        s.pending.push_back(std::move(change));
    else
        change();
}

void ClassBasePhysicLevel::build() {
    arrPhysicObjects.clear();
    ++physicObjectsEmptied;
    createWorld();
    ClassBaseLevel::build();
}

void ClassBasePhysicLevel::update() {
    stepWorld();
    ClassBaseLevel::update();
}

void ClassBasePhysicLevel::updateGameObject(const std::shared_ptr<ClassBaseGameObject>& object) {
    ClassBaseLevel::updateGameObject(object);
    if (auto* telo = object->asBreakable())
        if (telo->isReadyToGiveFragments && !telo->isCrash) startDestroyFragmentsGameObject(*telo);
}

void ClassBasePhysicLevel::startDestroyFragmentsGameObject(ClassDestroyTelo& body) {
    for (auto& shard : body.getFragments()) arrNewObjectGame.push_back(shard);
}

void ClassBasePhysicLevel::addNewGameObjects() {
    for (const auto& object : arrNewObjectGame) {
        if (dynamic_cast<ClassOscolok*>(object.get())) continue;
        if (auto body = std::dynamic_pointer_cast<ClassBaseBody>(object)) {
            bool listed = false;
            for (const auto& b : arrPhysicObjects) listed = listed || b == body;
            if (!listed) arrPhysicObjects.push_back(body);
        }
    }
    ClassBaseLevel::addNewGameObjects();
}

void ClassBasePhysicLevel::parseLevel() {
    ClassBaseLevel::parseLevel();
    for (const auto& object : arrGameObjects)
        if (auto body = std::dynamic_pointer_cast<ClassBaseBody>(object)) arrPhysicObjects.push_back(body);
}

void ClassBasePhysicLevel::destroy() {
    ClassBaseLevel::destroy();
    dropWorld();
    arrPhysicObjects.clear();
    ++physicObjectsEmptied;
}
