#pragma once
// A shard: one piece of a broken body's art on a small circular body. It touches only other
// shards, loses 0.02 of alpha per update and ends its life at alpha 0 or below.
#include "src/Tela/ClassBaseBody.h"

class ClassOscolok : public ClassBaseBody {
public:
    ClassOscolok(std::shared_ptr<rt::MovieClip> piece, bool collides);

    void construct() override;
    void createPhysicShape() override;
    bool shouldCollide(ClassBaseBody* other) override;
    void update() override;

private:
    std::shared_ptr<rt::MovieClip> piece_;
    bool collides_;
};
