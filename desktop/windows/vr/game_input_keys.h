// desktop/windows/vr/game_input_keys.h - the GUI key a controller's button press stands for.
#pragma once

#include <cstdint>

class GameInput;

// The directions 15, 16, 17, 18 give the arrows 4196, 4198, 4197, 4199, the
// state's activate button Enter (13) and its back button Escape (27); 0 for
// any other input, or one the controller lacks.
int guiKeyForInput(const GameInput* state, int input);
// The bits of the inputs guiKeyForInput turns into keys.
uint64_t guiKeyInputs(const GameInput* state);
