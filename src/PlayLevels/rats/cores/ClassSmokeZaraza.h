#pragma once
// An infection puff: a gas puff that stays put, grows twice and fades four times as fast; rats
// within 50 px of it are infected.
#include "src/PlayLevels/rats/cores/ClassNewSmoke.h"

class ClassSmokeZaraza : public ClassNewSmoke {
public:
    static inline std::vector<std::shared_ptr<ClassSmokeZaraza>> arrSmZar;

    void construct() override;
    void destroy() override;
};
