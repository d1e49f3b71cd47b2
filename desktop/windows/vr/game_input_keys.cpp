// desktop/windows/vr/game_input_keys.cpp - controller buttons as GUI keys.
#include "desktop/windows/vr/game_input_keys.h"

#include "desktop/windows/vr/game_input.h"

namespace {
// Maps controller inputs to GUI keys through one direction table, which both functions walk so
// that mask and translation agree.
struct Direction {
  int input, key;
};
constexpr Direction DIRECTIONS[] = {{15, 4196}, {16, 4198}, {17, 4197}, {18, 4199}};
}  // namespace

int guiKeyForInput(const GameInput* s, int input) {
  // has() also turns away -1, so an unset activateButton or backButton cannot match below.
  if (!s || !s->has(input)) return 0;
  for (const Direction& d : DIRECTIONS)
    if (d.input == input) return d.key;
  if (input == s->activateButton) return 13;
  if (input == s->backButton) return 27;
  return 0;
}

uint64_t guiKeyInputs(const GameInput* s) {
  uint64_t mask = 0;
  if (!s) return mask;
  for (const Direction& d : DIRECTIONS)
    if (s->has(d.input)) mask |= GameInput::bit(d.input);
  // An unset button is -1; has() rejects it before bit() would shift by a negative count.
  for (int i : {s->activateButton, s->backButton})
    if (s->has(i)) mask |= GameInput::bit(i);
  return mask;
}
