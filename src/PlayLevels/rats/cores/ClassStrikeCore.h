#pragma once
// The older heavy ball, made only from a body named exactly "roll" (art "coreStrike" when made
// without a name). At its first contact with each of metal, ground or a wall, and wood it asks for
// that material's impact sound ("yadro", "beton", "derevo"; the sound registry holds none of them,
// so it stays silent). With isAllowTimer on it waits 200 updates after its first contact, then
// fades out by 0.08 per update and ends.
#include "src/PlayLevels/rats/cores/ClassBaseCore.h"

class ClassStrikeCore : public ClassBaseCore {
public:
    explicit ClassStrikeCore(std::string name = "") : ClassBaseCore(name.empty() ? "coreStrike" : std::move(name)) {}

    bool isSoundMetal = false, isSoundGround = false, isSoundWood = false;
    int timerLive = 200;

    void construct() override;
    void setBeginContact(ClassBaseBody* other, b2Contact* contact) override;

protected:
    void afterFirstContact() override;

private:
    bool fading_ = false;
};
