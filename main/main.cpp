// The desktop game.
#include "main/GameMain.h"

// Exit status is 2 for refused options, otherwise whatever RunGame returns.
int main(int argc, char** argv) {
    vantile::GameOptions options;
    if (!vantile::ParseGameOptions(argc, argv, options)) return 2;
    return vantile::RunGame(options, argv[0]);
}
