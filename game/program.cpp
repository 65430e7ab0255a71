// The executable: the game on the machine's own platform.
#include "game/game.h"
#include "platform/platform.h"

int main() { platform::end_program(game::main()); }
