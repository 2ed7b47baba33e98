#include "src/shell/GameData.h"

namespace rt {
void installEmbedded_rats_art();
void installEmbedded_rats_levels();
}  // namespace rt

void installGameData() {
    rt::installEmbedded_rats_art();
    rt::installEmbedded_rats_levels();
}
