// The executable: the game on the machine's own platform.
#include "game/flow.h"
#include "platform/platform.h"

int main() { platform::end_program(game::RunProgram()); }
