#pragma once
// An invisible barrier that stops smoke and turns smell back; nothing touches it.
#include "src/Tela/ClassLevelObject.h"

class ClassStopSmoke : public ClassLevelObject {
public:
    explicit ClassStopSmoke(std::string name = "");
    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    bool shouldCollide(ClassBaseBody* other) override { return false; }
};
