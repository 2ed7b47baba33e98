#include "src/shell/GameData.h"

#include "src/Tela/ClassPart.h"

namespace rt {
void installEmbedded_rats_art();
void installEmbedded_rats_levels();
}  // namespace rt

void installGameData() {
    rt::installEmbedded_rats_art();
    rt::installEmbedded_rats_levels();
    // Art symbols name this class as their base; it must be known before any clip is made.
    ClassPart::registerClass();
}
