#pragma once
// The rolling rat: free rotation, held only while it follows a cheese smell.
#include "src/PlayLevels/rats/tela/ClassRatRun.h"

class ClassRatCircle : public ClassRatRun {
public:
    using ClassRatRun::ClassRatRun;

    void init() override;
    void setFR() override;
};
