#pragma once
// One dot of the trajectory preview: the "sled" clip at scale 0.8, deaf to the pointer.
#include "src/Tela/ClassBaseGameObject.h"

class ClassSled : public ClassBaseGameObject {
public:
    explicit ClassSled(std::string name = "sled") : ClassBaseGameObject("sled") {}

    void construct() override;
    std::shared_ptr<rt::MovieClip> getCopyMovie(const std::string& name) override;
    void destroy() override;

private:
    void onFrame(rt::Event& e) { update(); }
};
