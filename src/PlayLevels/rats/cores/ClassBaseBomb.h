#pragma once
// The common base of the five cores: a registry of every core made and not yet destroyed (queued
// or in play), the art name kept for the queue's aiming copy, contact sounds (metal, floor, glass)
// at most every 6 updates, and the fixed mass 0.9 kg / inertia 0.013 set once the body exists.
// Core art comes from the play-field library.
#include <memory>
#include <string>
#include <vector>

#include "src/Tela/ClassLevelObject.h"
#include "src/Tela/ObjectRegistry.h"

class ClassBaseBomb : public ClassLevelObject {
public:
    static inline ObjectRegistry<ClassBaseBomb> arrCores;

    explicit ClassBaseBomb(std::string name);

    int pauseSound = 0;

    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    // Builds the body, then the fixed mass and inertia (centre at the origin).
    void init() override;
    void setBeginContact(ClassBaseBody* other, b2Contact* contact) override;
    void setPreSolveContact(ClassBaseBody* other, b2Contact* contact) override;
    void update() override;
    void destroy() override;

    // The cheese and the vial leave the simulation at their first contact. The engine forbids that
    // inside its callback, so the body is marked here, its contacts are disabled in pre-solve and
    // the body is switched off right after the step.
    void switchOffBodyAfterStep();
    bool isSwitchedOff() const { return switchOff_; }

    // The letters of the core list and their makers, given to the queue.
    static void registerCores();

private:
    bool switchOff_ = false;
};
