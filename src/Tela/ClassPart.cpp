#include "src/Tela/ClassPart.h"

#include "runtime/core/ClassRegistry.h"

void ClassPart::onArtReady() {
    // While no number was chosen yet the clip keeps its first frame.
    if (numFrame > 0) gotoAndStop(numFrame);
}

void ClassPart::registerClass() {
    static bool done = false;
    if (done) return;
    done = true;
    rt::ClassRegistry::registerClass("ClassPart", [] { return std::make_shared<ClassPart>(); });
}
