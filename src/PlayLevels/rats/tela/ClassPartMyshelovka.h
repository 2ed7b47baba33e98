#pragma once
// One jaw of the mouse trap ("down" or "up"). Its four hidden spike zones s1..s4 report any
// partner but ground and earth; the trap reads the flag before the jaw's own update clears it,
// and a rat that was the jaw's latest partner feels pain.
#include "src/Tela/ClassLevelObject.h"

class ClassPartMyshelovka : public ClassLevelObject {
public:
    explicit ClassPartMyshelovka(std::string artName);

    bool isContact = false;

    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void setPostSolveContact(ClassBaseBody* other, b2Contact* contact, const b2ContactImpulse* impulse) override;
    void update() override;
};
