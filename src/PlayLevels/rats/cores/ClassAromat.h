#pragma once
// An aroma puff ("smoke3") given off by a resting cheese: moves straight sideways, grows a
// little, turns and fades slowly. A rat whose picture overlaps one jumps towards its cheese.
#include <memory>
#include <vector>

#include "src/Tela/ClassBaseGameObject.h"
#include "src/Tela/ObjectRegistry.h"

class ClassCoreChees;

class ClassAromat : public ClassBaseGameObject {
public:
    static inline ObjectRegistry<ClassAromat> arrAromat;
    // Direction selector shared by every aroma puff of the run: 1, -1, 1, ...
    static inline int coursX = 1;

    ClassAromat() : ClassBaseGameObject("smoke3") {}

    // The cheese that gave it off; it may be destroyed already (its last position stays readable).
    std::shared_ptr<ClassCoreChees> objChees;
    double dobX = 0;
    int coursRotate = 1;
    double speedRotation = 0;
    double speedAlpha = 0.004;
    bool isCreated = false, isStopX = false;
    static constexpr double Smoke_grth_rate = 0.03;
    static constexpr double Smoke_size_max = 0.3;

    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void initAromat(const std::shared_ptr<ClassCoreChees>& cheese);
    void update() override;
    void destroy() override;
};
