#include "shell/GameData.h"

namespace rt {
void installEmbedded_rats_art();
}

void installGameData() { rt::installEmbedded_rats_art(); }
