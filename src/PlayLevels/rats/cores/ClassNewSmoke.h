#pragma once
// A gas puff ("smoke2"): rises, drifts sideways, grows, turns and fades. Rats within 40 px of a
// puff that is not neutralised cough; a stop-smoke zone neutralises a puff for good.
#include <memory>
#include <vector>

#include "src/Tela/ClassBaseGameObject.h"
#include "src/Tela/ObjectRegistry.h"

class ClassNewSmoke : public ClassBaseGameObject {
public:
    static inline ObjectRegistry<ClassNewSmoke> arrSmoke;
    // Drift selector shared by every gas puff of the run: 0, 1, -1, 0, ...
    static inline int coursX = 0;

    ClassNewSmoke() : ClassBaseGameObject("smoke2") {}

    std::weak_ptr<ClassBaseGameObject> objBomb;
    rt::Point bombLastPosition;
    double kSpeedAlpha = 1;
    bool isMoveSmoke = true;
    double kSpeedScale = 1;
    int mirrorX = 1, mirrorY = 1;
    double speedY = 0, dobX = 0;
    int coursRotate = 1;
    double speedRotation = 0, speedAlpha = 0, kDist = 0;
    bool isWasUm = false, isNoAction = false;
    static constexpr double Smoke_grth_rate = 0.01;

    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    // The emitter, the fade factor, and optionally whether it moves and its growth factor.
    void initSmoke(const std::shared_ptr<ClassBaseGameObject>& emitter, double fade, bool moves = true, double growth = 1);
    void update() override;
    void destroy() override;
};
