#pragma once
// Gives a level its one physics world: created before the document is built, stepped once at the
// start of every pass (1/20 s, 10 velocity and 10 position iterations, never measured against the
// clock), a registry of the level's bodies, the hand-off of broken bodies' shards to the level,
// and the world dropped when the level is destroyed (after every object has left it).
//
// Sleeping is off and every body is a bullet. The engine forbids changing bodies, fixtures and
// joints inside its callbacks; afterStep() queues such changes until the step has finished.
#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <vector>

#include "src/PlayLevels/BaseLevels/ClassBaseLevel.h"

class ClassBaseBody;
class ClassDestroyTelo;

class ClassBasePhysicLevel : public ClassBaseLevel {
public:
    static constexpr double m_physScale = 30;
    static constexpr double m_timeStep = 1.0 / 20;
    static inline double kTimeStep = 1;
    static constexpr int m_iterations = 10;
    static inline b2Vec2 gravity{0, 9};

    // Every body of the document, then bodies added in play other than shards; never shrinks.
    static inline std::vector<std::shared_ptr<ClassBaseBody>> arrPhysicObjects;
    // Counts the times arrPhysicObjects was emptied (a new level), so a reader that keeps what it
    // found in the list knows when to look again.
    static inline std::uint64_t physicObjectsEmptied = 0;

    // The world of the current level, or nullptr.
    static b2World* world();
    // A new world with the gravity, sleeping off, and a new contact listener and filter.
    static void createWorld();
    // Drops the world; bodies still in it forget their engine bodies first.
    static void dropWorld();
    // One step of the world, then the changes queued during it.
    static void stepWorld();
    // One step of the given length (seconds), with the level's iterations, then the queued changes.
    static void stepWorldBy(double seconds);
    // Runs the change now, or right after the step when the world is stepping.
    static void afterStep(std::function<void()> change);

    void build() override;
    void update() override;
    void updateGameObject(const std::shared_ptr<ClassBaseGameObject>& object) override;
    virtual void startDestroyFragmentsGameObject(ClassDestroyTelo& body);
    void addNewGameObjects() override;
    void parseLevel() override;
    void destroy() override;
};
