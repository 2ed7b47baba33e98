#pragma once
// An infection puff: a gas puff that stays put, grows twice and fades four times as fast; rats
// within 50 px of it are infected.
#include "src/PlayLevels/rats/cores/ClassNewSmoke.h"
#include "src/Tela/ObjectRegistry.h"

class ClassSmokeZaraza : public ClassNewSmoke {
public:
    static inline ObjectRegistry<ClassSmokeZaraza> arrSmZar;

    void construct() override;
    void destroy() override;
};
