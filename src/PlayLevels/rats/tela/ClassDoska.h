#pragma once
// A board: wood that breaks above 500 and at a sticky bomb's blast. It can burn (a contact with a
// sensor tagged "fire"), spreading its fire to the boards its five fire strips overlap.
#include <memory>
#include <vector>

#include "src/Tela/ClassLevelObject.h"

class ClassDoska : public ClassLevelObject {
public:
    explicit ClassDoska(std::string name = "");

    double widthFire = 0, heightFire = 0;
    bool isJustStartFire = false;
    std::vector<std::shared_ptr<rt::MovieClip>> arrFireKontur;
    int timeToFire = 40;

    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void setBeginContact(ClassBaseBody* other, b2Contact* contact) override;
    void update() override;
    void setEffectFromBomb(const std::vector<b2Vec2>& points) override;
    void destroy() override;
    void setFire();
    // A burning neighbour's strip overlaps this board.
    void fireDoskaNie();
};
