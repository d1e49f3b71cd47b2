// desktop/windows/vr/gamepad_layout.cpp - the layouts of the gamepad and the keyboard pictures.
#include "desktop/windows/vr/gamepad_layout.h"

#include "desktop/windows/vr/game_input.h"

// Finds a layout by controller kind and, within it, a spot by input, each by a linear search that
// returns the first match or null. The pointers lead into the stored data, so callers borrow them
// and must not free them.
const GamePadHotSpot* GamePadLayout::spot(int input) const {
  for (const GamePadHotSpot& s : spots)
    if (s.input == input) return &s;
  return nullptr;
}

namespace {

// Values are matched to the struct fields by position, so a change of field order in the header
// must be repeated here. The keyboard's sticks 0 and 1 have travel -1 and are animated through the
// key spots 5 to 8 and 10 to 13, which therefore have to stay listed. The rows hold strings and
// vectors built at start-up, so another file's static initialisers cannot rely on them.
const GamePadLayout kLayouts[] = {
    {GameInput::Gamepad, "gamepad", 1.6f, 1.6f, 0.5f, 0.5f, 1.0f,
     {{0, 0.359375f, 0.475f, 0.16f, 0.12f},
      {1, 0.640625f, 0.475f, 0.16f, 0.12f},
      {15, 0.1171875f, 0.2875f, 0.08f, 0},
      {16, 0.25390625f, 0.2875f, 0.08f, 0},
      {17, 0.18554688f, 0.178125f, 0.08f, 0},
      {18, 0.18554688f, 0.396875f, 0.08f, 0},
      {20, 0.8203125f, 0.39375f, 0.08f, 0},
      {21, 0.88671875f, 0.2875f, 0.08f, 0},
      {22, 0.75f, 0.2875f, 0.08f, 0},
      {23, 0.8183594f, 0.175f, 0.08f, 0},
      {24, 0.18554688f, 0.0125f, 0.08f, 0},
      {25, 0.18554688f, 0.0125f, 0.08f, 0},
      {26, 0.8183594f, 0.0125f, 0.08f, 0},
      {27, 0.8183594f, 0.0125f, 0.08f, 0}}},
    {GameInput::Keyboard, "ipad-keyboard", 2.359447f, 2.359447f, 0.5f, 0.5f, 1.0f,
     {{0, 0.27148438f, 0.42857143f, 0.09f, -1},
      {5, 0.21386719f, 0.51152074f, 0.06f, 0},
      {6, 0.3310547f, 0.51152074f, 0.06f, 0},
      {7, 0.24414062f, 0.36635944f, 0.06f, 0},
      {8, 0.27148438f, 0.51152074f, 0.06f, 0},
      {1, 0.63671875f, 0.42857143f, 0.09f, -1},
      {10, 0.5800781f, 0.51152074f, 0.06f, 0},
      {11, 0.6972656f, 0.51152074f, 0.06f, 0},
      {12, 0.6074219f, 0.36635944f, 0.06f, 0},
      {13, 0.63671875f, 0.51152074f, 0.06f, 0},
      {15, 0.78808594f, 0.8202765f, 0.06f, 0},
      {16, 0.9082031f, 0.8202765f, 0.06f, 0},
      {17, 0.84765625f, 0.7511521f, 0.06f, 0},
      {18, 0.84765625f, 0.8202765f, 0.06f, 0},
      {20, 0.89453125f, 0.5f, 0.06f, 0},
      {21, 0.89453125f, 0.21658987f, 0.06f, 0},
      {22, 0.109375f, 0.3640553f, 0.06f, 0},
      {23, 0.47265625f, 0.7880184f, 0.06f, 0},
      {24, 0.14453125f, 0.64285713f, 0.06f, 0},
      {26, 0.87402344f, 0.64285713f, 0.06f, 0}}},
};

}  // namespace

// Kinds without a row, such as Remote, give null, which GamePadImage takes as no picture.
const GamePadLayout* gamePadLayout(int kind) {
  for (const GamePadLayout& l : kLayouts)
    if (l.kind == kind) return &l;
  return nullptr;
}
