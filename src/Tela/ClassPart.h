#pragma once
// The class of part clips inside body art (base="ClassPart" in the art): every part clip shows the
// frame that numFrame holds when it is made, and stays there. Whoever makes an art clip with part
// clips sets the number first (consecutive rats alternate their looks this way).
#include "runtime/display/MovieClip.h"

class ClassPart : public rt::MovieClip {
public:
    static inline int numFrame = 0;

    void onArtReady() override;
    // Makes "ClassPart" known to the art libraries (repeat calls do nothing).
    static void registerClass();
};
