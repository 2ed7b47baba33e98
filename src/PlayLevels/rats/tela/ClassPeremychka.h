#pragma once
// A link plate: welds the first two earlier bodies it overlaps, rides on one of them, and fades
// away over 13 frames once either is gone.
#include "src/PlayLevels/rats/tela/ClassJoint.h"

class ClassPeremychka : public ClassJoint {
public:
    explicit ClassPeremychka(std::string name);

    b2Joint* jointPeremych = nullptr;
    bool isCreated = false;
    bool isAlphaTo0 = false;

    void sendGameObjects(const std::vector<std::shared_ptr<ClassBaseGameObject>>& list) override;
    void update() override;
    void destroy() override;
    void jointGone(b2Joint* joint) override;

private:
    void onFadeFrame(rt::Event& e);
    bool fading_ = false;
};
