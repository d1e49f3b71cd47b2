// desktop/windows/display_game_input.h - the display's place in Vivarion's game-input chain.
#pragma once

// From the end of the application's start-up to the start of its shutdown,
// a GLDisplayGameInput over the display object is a client of the
// program's game-input chain.
void installDisplayGameInput();
