#include <cstdio>

#include "shell/GameData.h"

int main(int argc, char** argv) {
    installGameData();
    std::fprintf(stderr, "rats: the game is not assembled yet\n");
    return 0;
}
