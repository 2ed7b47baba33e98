#pragma once
// The older heavy ball, made only from a body named exactly "roll" (art "coreStrike" when made
// without a name). Its impact sounds are not in the sound registry, so it is silent.
#include "src/PlayLevels/rats/cores/ClassBaseCore.h"

class ClassStrikeCore : public ClassBaseCore {
public:
    explicit ClassStrikeCore(std::string name = "") : ClassBaseCore(name.empty() ? "coreStrike" : std::move(name)) {}

    void construct() override;
};
