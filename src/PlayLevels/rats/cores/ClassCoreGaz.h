#pragma once
// The gas canister: hisses from its first contact and puffs gas every 5th update while it touches
// something; it dies 301 updates after launch, or at once when the level gets a verdict.
#include <memory>
#include <vector>

#include "src/PlayLevels/rats/cores/ClassBaseBomb.h"
#include "src/Tela/ObjectRegistry.h"

class ClassSoundCompleted;

class ClassCoreGaz : public ClassBaseBomb {
public:
    static inline ObjectRegistry<ClassCoreGaz> arrGaz;

    ClassCoreGaz() : ClassBaseBomb("t_gaz") {}

    int timerLive = 300, timerSmoke = 0, pauseSmoke = 500;
    bool isShowSmoke = true, isShipStart = false;
    std::shared_ptr<ClassSoundCompleted> soundShip;

    void construct() override;
    void setBeginContact(ClassBaseBody* other, b2Contact* contact) override;
    void update() override;
    void die();
    static void setDieAll();
    void destroy() override;
};
