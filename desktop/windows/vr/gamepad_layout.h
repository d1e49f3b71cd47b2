// desktop/windows/vr/gamepad_layout.h - GamePadLayout, where each input of a controller sits on its picture.
#pragma once

#include <string>
#include <vector>

struct GamePadHotSpot {
  int input;
  float x, y;    // fractions of the picture's width and height from its top-left corner
  float size;    // fraction of the picture's width
  float travel;  // how far a stick's dot moves, fraction of the width; -1: light the stick's key spots instead
};

struct GamePadLayout {
  int kind;
  std::string image;  // texture name
  float imageAspect, preferredAspect;  // width / height
  float anchorX, anchorY;              // where the fitted picture sits, 0.5: centred
  float scale;
  std::vector<GamePadHotSpot> spots;

  const GamePadHotSpot* spot(int input) const;
};

// The layout of a controller kind (GameInput::Kind), null for a kind without a picture.
const GamePadLayout* gamePadLayout(int kind);
