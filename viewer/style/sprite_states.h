// viewer/style/sprite_states.h - SpriteStates, the shared scene-graph states of shadows, dust and energy particles.
//
// Each state comes in an untextured and a textured variant, made on first
// request and kept; the textures mode picks the variant later requests get.
#pragma once

class ssgSimpleState;

class SpriteStates {
 public:
  enum Sprite { SHADOW = 0, DUST = 1, ENERGY = 2, COUNT = 3 };

  SpriteStates() = default;
  SpriteStates(const SpriteStates&) = delete;
  SpriteStates& operator=(const SpriteStates&) = delete;
  ~SpriteStates();

  ssgSimpleState* get(Sprite sprite);
  ssgSimpleState* getShadowState() { return get(SHADOW); }
  ssgSimpleState* getDustState() { return get(DUST); }
  ssgSimpleState* getEnergyState() { return get(ENERGY); }

  // 0 off, 1 on, 2 shadows only; any but 0 selects the textured variants.
  int texturesMode = 1;

 private:
  ssgSimpleState* states[COUNT][2] = {};  // [sprite][textured]
};
